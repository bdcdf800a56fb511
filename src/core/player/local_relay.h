// The road of a command in an offline match: straight to the local player controller.
#pragma once

#include "core/command_sink.h"

namespace vx {

class world;

class local_relay final : public command_sink {
public:
    explicit local_relay(world& in) : in(in) {}

    bool sv_send_data_card(strct_card card) override;
    bool sv_set_builder_item(buiding_strc builddata) override;
    void sv_send_data_skin(const strct_data_skin& skin) override;
    void sv_send_data_sticker(const strct_sticker& sticker) override;
    void send_pointer(const strct_pointer& marker) override;
    void sv_send_money(strct_money report) override;

private:
    world& in;
};

} // namespace vx
