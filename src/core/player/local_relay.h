// The road of a command in an offline match: straight to the local player controller. The oil and zone
// totals still take the online road, which sends them whatever the mode.
#pragma once

#include "core/command_sink.h"

namespace vx {

class world;

class local_relay final : public command_sink {
public:
    explicit local_relay(world& in, command_sink* totals = nullptr) : in(in), totals(totals) {}

    bool sv_send_data_card(strct_card card) override;
    bool sv_set_builder_item(buiding_strc builddata) override;
    void sv_send_data_skin(const strct_data_skin& skin) override;
    void sv_send_data_sticker(const strct_sticker& sticker) override;
    void send_pointer(const strct_pointer& marker) override;
    void sv_send_money(strct_money report) override;
    void sv_send_data_pl_oil(const std::string& owner, float total) override;
    void sv_send_data_pl_zone(const std::string& owner, float total) override;

private:
    world& in;
    command_sink* totals;
};

} // namespace vx
