/*
 * Carries the local player's commands in an online match to the server and hands what the server
 * relays, the own commands included, to the player controller. Commands that must not get lost go
 * out through the outbox and come back under a number, which `sv.delivery` checks so that each
 * takes effect once. Positions, skins, markers and running totals go straight to the connection
 * and are not kept. The constructor subscribes the handlers for incoming messages; the newest
 * totals and the server's clock belong to one match and are cleared when it is left.
 */
#include "match/relay/online_relay.h"

#include <fmt/format.h>

#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/json.h"
#include "protocol/messages.h"
#include "protocol/object_ids.h"
#include "protocol/tracker_mode_names.h"

namespace vx {

using arrival = numbered_delivery::arrival;

namespace {

std::string tanker_line(std::string_view heading, const std::string& room_id, const position_report& tanker) {
    const strct_obj& state = tanker.state;
    return fmt::format("{}{} uid:{} myoil:{} tankerMode:{} pos:({:.2f}, {:.2f}, {:.2f}) rot:({:.5f}, {:.5f}, "
                       "{:.5f}, {:.5f})",
                       heading, room_id, tanker.uid, state.oil,
                       tracker_mode_names.at(std::size_t(state.mymode)), state.pos.x, state.pos.y,
                       state.pos.z, state.rot.x, state.rot.y, state.rot.z, state.rot.w);
}

} // namespace

template <class Message>
bool online_relay::send(const decltype(Message::body)& body) {
    return sv.connection.send(Message{sv.room.roomid, account(), body});
}

// Kept until its copy comes back, so that a cut does not lose it.
template <class Message>
bool online_relay::send_command(decltype(Message::body) body) {
    // Decided at compile time: a body with this field leaves with the balance at the moment of
    // sending, whatever the caller had put there. The receivers take the value over in
    // `set_dt_money`.
    if constexpr (requires { body.plcurrent_money; })
        body.plcurrent_money = sv.myplctrl()->money.get_safe_money();
    return outbox.send(Message{sv.room.roomid, account(), std::move(body)});
}

// For messages without a number: one that is not for the current online battle is dropped
// silently, and nothing is acknowledged. `std::invoke` lets a handler be a member function of the
// controller or a lambda that takes the controller first.
template <class Message>
void online_relay::on_event(auto handler) {
    sv.connection.on<Message>([this, handler](const Message& m) {
        if (sv.in_online_battle(m.room_id))
            std::invoke(handler, *sv.myplctrl(), m.body);
    });
}

// `Message` is the relayed form and `Sent` the form in which a player's copy sends it. The outbox
// is told of the return under the id of `Sent`, for every first copy, whoever gave the command.
template <class Message, class Sent>
void online_relay::on_numbered(const char* what, auto handler, bool after_the_end) {
    sv.connection.on<Message>([this, what, handler, after_the_end](const Message& m) {
        const arrival came = sv.delivery.accept(m.room_id, m.number, after_the_end);
        if (came == arrival::duplicate)
            addmsg(fmt::format("recive duplicate {} with number:{} with uid:{}", what, m.number, m.body.uid));
        // Refused copies and repeats were acknowledged inside `accept`; doing it here too would
        // answer them twice.
        if (came != arrival::first)
            return;
        outbox.returned(Sent::id, m.body);
        std::invoke(handler, *sv.myplctrl(), m.body);
        // Comes after the handler, so the server keeps the message until it has been carried out.
        // A handler that turns the event down just returns, and the number is acknowledged all the
        // same, which ends the repeats.
        sv.delivery.acknowledge(m.number);
        addmsg(fmt::format("recive data {} with uid:{}", what, m.body.uid));
    });
}

online_relay::online_relay(server_base& owner) : match_part(owner) {
    using namespace to_client;
    auto& link = sv.connection;
    // The qualifier is needed: inside the class the plain name finds the member function
    // `recive_data_card` before the message type. `to_client::send_pointer` below is the same
    // case.
    link.on<to_client::recive_data_card>([this](auto& m) { recive_data_card(m.room_id, m.number, m.body); });
    link.on<recive_builder_item>([this](auto& m) { recive_set_builder(m.room_id, m.number, m.body); });
    // The copies end the match one after the other, each when it sees the last building go, and what an
    // owner's copy lost just before its own end may reach a copy that has ended already. It is still taken
    // there while the battle stands, or the two copies would end holding different objects.
    on_numbered<explode, to_server::explode>(
        "explode_obj",
        [](pl_controller& to, const object_event& gone) {
            const strct_obj_base* victim = to.all_objs.find_obj_with_id(gone.uid);
            // After the end, only an object that is still here and alive may go. During the match
            // a missing one is not sorted out here but passed on to the check below.
            if (to.match.game_end && !(victim && victim->alive()))
                return;
            if (to.owner_may_say(gone.uid, "explosion"))
                to.explode_obj(gone);
        },
        true);
    on_numbered<explode_airplane, to_server::explode_airplane>(
        "explode_obj", [](pl_controller& to, const object_event& shot_down) {
            if (to.owner_may_say(shot_down.uid, "aircraft's explosion"))
                to.explode_airplane(shot_down);
        });
    on_numbered<disable_obj, to_server::disable_obj>("disable_obj", &pl_controller::disable_obj);

    on_event<pos_rot>(&pl_controller::set_data_pos_rot);
    // Not an `on_event`, which passes on the body alone: the log line needs the room id and is
    // written also for a report that is then dropped.
    link.on<pos_rot_tanker>([this](const pos_rot_tanker& m) {
        addmsg(tanker_line("recive data tanker to server room:", m.room_id, m.body));
        if (sv.in_online_battle(m.room_id))
            sv.myplctrl()->set_data_pos_rot_tanker(m.body);
    });
    on_event<recive_dataskin>([](pl_controller& to, const strct_data_skin& skin) {
        if (to.owner_may_say(skin.uid_base, "skin"))
            to.set_data_skin(skin);
    });
    on_event<recive_datasticker>(&pl_controller::set_data_sticker);
    on_event<oil_owner>(&pl_controller::set_oil_owner);
    on_event<zone_owner>(&pl_controller::set_zone_owner);
    on_event<to_client::send_pointer>([](pl_controller& to, const auto& marker) { to.on_pointer(marker); });
    on_event<pl_oil>([this](pl_controller& to, const resource_total& oil) {
        if (is_newest(oil_seen, oil))
            to.set_data_pl_oil(oil.owner, oil.total);
    });
    on_event<pl_zone>([this](pl_controller& to, const resource_total& zone) {
        if (!is_newest(zone_seen, zone))
            return;
        // Not null: `is_newest` has already turned down an owner who is not in the match.
        match.find_player(zone.owner)->zone = zone.total;
        to.scores.set_zone_result(0, zone.owner);
    });

    link.on<recive_time>([this](auto& m) {
        outbox.caught_up();
        if (const auto time = parse_date_time(m.time); time && sv.in_online_battle(m.room_id))
            serverDateTime = time;
    });
    // The own counters run on for the life of the app; what each owner said last is of one match.
    sv.on_match_left.subscribe(*this, [this] {
        // Without this, an opponent whose app was restarted would go unheard at first: with 57
        // remembered from the last match, totals numbered from 1 again would count as old.
        oil_seen.clear();
        zone_seen.clear();
        serverDateTime.reset();
    });
}

// Does not play the card here; that happens in `recive_data_card` when the server sends it back.
// If `chkping` fails, the `||` stops before the outbox is reached, so nothing is left behind to be
// sent later, and the caller gets false.
bool online_relay::sv_send_data_card(strct_card card) {
    if (!online.host.chkping() || !send_command<to_server::send_data_card>(std::move(card)))
        return false;
    addmsg("send data card to server");
    return true;
}

bool online_relay::sv_set_builder_item(buiding_strc builddata) {
    builddata.plcurrent_money = sv.myplctrl()->money.get_safe_money();
    const std::string record = to_json(builddata);
    if (!online.host.chkping() || !send_command<to_server::send_builder_item>(std::move(builddata)))
        return false;
    addmsg("send data builder to server:" + record);
    return true;
}

void online_relay::sv_send_data_skin(const strct_data_skin& skin) {
    send<to_server::send_dataskin>(skin);
    addmsg("send data skin to server");
}

void online_relay::sv_send_data_sticker(const strct_sticker& sticker) {
    send<to_server::send_datasticker>(sticker);
    addmsg("send data sticker to server");
}

void online_relay::send_pointer(const strct_pointer& marker) {
    send<to_server::send_pointer>(marker);
    addmsg("send data pointer to server");
}

void online_relay::sv_send_money(strct_money report) {
    sv.transfers.sv_send_money(std::move(report));
}

void online_relay::sv_send_disable_obj(const object_event& refused) {
    send_command<to_server::disable_obj>(refused);
    addmsg("send disable obj data to server");
}

// Goes through the outbox, unlike a position: a lost explosion would leave the object standing on
// the other copies.
void online_relay::sv_send_explode_obj(const object_event& destroyed) {
    send_command<to_server::explode>(destroyed);
    addmsg("send explode obj data to server");
}

void online_relay::sv_send_explode_airplane(const object_event& shot_down) {
    send_command<to_server::explode_airplane>(shot_down);
    addmsg("send explode obj data to server");
}

void online_relay::sv_send_data_pos_rot(const position_report& unit) {
    send<to_server::pos_rot>(unit);
    addmsg("send data pos rot to server");
}

void online_relay::sv_send_data_pos_rot_tanker(const position_report& tanker) {
    send<to_server::pos_rot_tanker>(tanker);
    addmsg(tanker_line("send data tanker to server room:", sv.room.roomid, tanker));
}

// Incremented before use, so the first total carries 1, above the 0 a receiver starts from for an
// owner not heard yet. Oil and zone count separately, as `oil_seen` and `zone_seen` do.
void online_relay::sv_send_data_pl_oil(const std::string& owner, float total) {
    send<to_server::pl_oil>({owner, total, ++count_oil_msg});
    addmsg("send data pl oil to server");
}

void online_relay::sv_send_data_pl_zone(const std::string& owner, float total) {
    send<to_server::pl_zone>({owner, total, ++count_zone_msg});
    addmsg("send data pl zone to server");
}

void online_relay::sv_send_oil_owner(const capture_event& taken) {
    send<to_server::oil_owner>(taken);
    addmsg("send data oil owner to server");
}

void online_relay::sv_send_zone_owner(const capture_event& taken) {
    send<to_server::zone_owner>(taken);
    addmsg("send data oil owner to server");
}

void online_relay::send_reg_time() {
    sv.connection.send(to_server::send_time{sv.room.roomid});
}

// Stands still between two answers, since it is reckoned from the last one and not from a local
// clock: a start at 12:00:00 and an answer of 12:01:30 give 90 until the next answer. Empty before
// the first answer, or if the start time does not parse.
std::optional<double> online_relay::match_time() const {
    const auto start_time = parse_date_time(match.room.start_time);
    if (!serverDateTime || !start_time)
        return std::nullopt;
    return std::chrono::duration<double>(*serverDateTime - *start_time).count();
}

void online_relay::recive_data_card(const std::string& room_id, int number, const strct_card& card) {
    const arrival came = sv.delivery.accept(room_id, number);
    if (came == arrival::refused)
        return;
    if (came == arrival::duplicate) {
        addmsg("recive duplicate msg card:" + std::to_string(number) + "   " + to_json(card));
    } else if (!names_owner(card.created_uid, card.owner)) {
        // Acknowledged though it is not played, or the server would go on sending it.
        sv.delivery.acknowledge(number);
        addmsg("recive data card:" + to_json(card) + " but its new id is another player's");
    } else {
        outbox.returned(ClientToServerId::send_data_card, card);
        sv.myplctrl()->set_data_card(card);
        on_card(card);
        sv.delivery.acknowledge(number);
        addmsg("recive data card:" + to_json(card));
    }
    // Reached by repeats and by cards with another player's id too; a refused card has returned
    // above and leaves the balance as it was.
    set_dt_money(card.owner, card.plcurrent_money);
}

void online_relay::recive_set_builder(const std::string& room_id, int number, const buiding_strc& placement) {
    const std::string record = to_json(placement);
    addmsg("recive data build:" + record);
    // This test and the next come before `accept`, so the number is acknowledged without being
    // recorded as handled.
    if (sv.chk_not_in_battle_online()) {
        addmsg("recive data build but not in battle");
        return sv.delivery.acknowledge(number);
    }
    if (!match.pl_in_room(placement.player_netid)) {
        addmsg("recive data build:" + record + " but player not in room");
        return sv.delivery.acknowledge(number);
    }
    const arrival came = sv.delivery.accept(room_id, number);
    if (came == arrival::refused)
        return;
    if (came == arrival::first && !names_owner(placement.uniq_id, placement.player_netid)) {
        addmsg("recive data build:" + record + " but its id is another player's");
    } else if (came == arrival::first) {
        outbox.returned(ClientToServerId::send_builder_item, placement);
        // The number catches a repeated message, the id a placement that comes again under another
        // number: numbers 7 and 9 with one `uniq_id` build once.
        if (sv.delivery.first_placement(placement.uniq_id))
            sv.myplctrl()->spawn_build_item(placement);
    }
    if (came == arrival::first)
        sv.delivery.acknowledge(number);
    set_dt_money(placement.player_netid, placement.plcurrent_money);
}

// A new object takes an id of its maker's slot: one that names another slot would take the id that another
// player is to give next, and that player's command would be dropped as a repeat.
bool online_relay::names_owner(const std::string& id, const std::string& owner) const {
    return id.empty() || slot_of_id(id) == match.slot_of(owner);
}

void online_relay::set_dt_money(const std::string& netid, int money) {
    if (auto* player = match.find_player(netid))
        player->money = money;
}

// The owner is tested first, so that `seen` gets no entry for a stranger. With 5 remembered, 4 is
// dropped, while 5 and 6 are taken and remembered.
bool online_relay::is_newest(sequences& seen, const resource_total& total) {
    if (!match.find_player(total.owner) || total.sequence < seen[total.owner])
        return false;
    seen[total.owner] = total.sequence;
    return true;
}

} // namespace vx
