// The road of a command in an online match: out to the game server, and from there into the player controller
// of every copy, the sender's too.
#pragma once

#include <map>
#include <optional>

#include "core/command_sink.h"
#include "match/match_part.h"
#include "match/relay/command_outbox.h"
#include "protocol/date_time.h"

namespace vx {

class online_relay final : public match_part, public command_sink {
public:
    explicit online_relay(server_base& sv);

    bool sv_send_data_card(strct_card card) override;
    bool sv_set_builder_item(buiding_strc builddata) override;
    void sv_send_data_skin(const strct_data_skin& skin) override;
    void sv_send_data_sticker(const strct_sticker& sticker) override;
    void send_pointer(const strct_pointer& marker) override;
    void sv_send_money(strct_money report) override;
    void sv_send_disable_obj(const object_event& refused) override;
    void sv_send_explode_obj(const object_event& destroyed) override;
    void sv_send_explode_airplane(const object_event& shot_down) override;
    void sv_send_data_pos_rot(const position_report& unit) override;
    void sv_send_data_pos_rot_tanker(const position_report& tanker) override;
    void sv_send_data_pl_oil(const std::string& owner, float total) override;
    void sv_send_data_pl_zone(const std::string& owner, float total) override;
    void sv_send_oil_owner(const capture_event& taken) override;
    void sv_send_zone_owner(const capture_event& taken) override;

    // Asks for the server's clock.
    void send_reg_time();
    // The seconds played by the server's last answer, if there has been one.
    std::optional<double> match_time() const;

    // A relayed card has been handed to the rules.
    event<const strct_card&> on_card;

    // What has been sent and has not come back.
    command_outbox outbox{sv};

private:
    // The newest sequence number of each owner's totals.
    using sequences = std::map<std::string, int>;

    template <class Message>
    bool send(const decltype(Message::body)& body);
    template <class Message>
    bool send_command(decltype(Message::body) body);
    template <class Message>
    void on_event(auto handler);
    // `after_the_end`: also taken once this copy has ended the match, while its battle still stands.
    template <class Message, class Sent>
    void on_numbered(const char* what, auto handler, bool after_the_end = false);

    void recive_data_card(const std::string& room_id, int number, const strct_card& card);
    void recive_set_builder(const std::string& room_id, int number, const buiding_strc& placement);
    bool names_owner(const std::string& id, const std::string& owner) const;
    void set_dt_money(const std::string& netid, int money);
    bool is_newest(sequences& seen, const resource_total& total);

    int count_oil_msg = 0, count_zone_msg = 0;
    sequences oil_seen, zone_seen;
    std::optional<date_time> serverDateTime;
};

} // namespace vx
