#include "server/relay/match_relay.h"

#include "protocol/messages.h"
#include "protocol/object_ids.h"

namespace vx::relaying {
namespace {

constexpr int unnumbered = 0;
constexpr std::size_t max_recorded_transfers = 10000; // all the numbers that one slot has

int slot_of(place sender) {
    return int(sender.at - sender.in->seats.data());
}

// An object's id names the slot of the player who made it; only that player speaks for the object.
bool names_own(place sender, std::string_view id) {
    return slot_of_id(id) == slot_of(sender);
}

// Only the owner's copy says where its units are: another's word would move them on every other copy.
bool own_unit(place sender, position_report& report, std::string&) {
    return names_own(sender, report.uid);
}

// Every copy sees a capture, but only the capturer's tells of it: another's word could hand a rig or a zone
// to anyone.
bool own_capture(place sender, capture_event& taken, std::string&) {
    taken.team_tag = sender.at->player.teamtag;
    return taken.owner == sender.at->account() && taken.last_try_capture == taken.owner;
}

// Only its owner's copy says that an object went, or which skin it wears: another's word could take away
// what it never won.
bool own_object(place sender, object_event& event, std::string&) {
    return names_own(sender, event.uid);
}

bool own_skin(place sender, strct_data_skin& skin, std::string&) {
    return names_own(sender, skin.uid_base);
}

template <class Body>
bool own(place sender, Body& body, std::string&) {
    if constexpr (requires { body.team_tag; })
        body.team_tag = sender.at->player.teamtag;
    // A new building takes an id of its owner's, so that nobody can take the id that another is to use next.
    if constexpr (requires { body.player_netid; })
        return body.player_netid == sender.at->account() && names_own(sender, body.uniq_id);
    else if constexpr (requires { body.uid; })
        return body.owner == sender.at->account() && names_own(sender, body.uid);
    else
        return body.owner == sender.at->account();
}

bool own_marker(place sender, strct_pointer& marker, std::string& team) {
    team = sender.at->player.teamtag;
    return own(sender, marker, team);
}

// Money only ever flows away from the sender: even a hack is reported by its victim.
bool own_money(place sender, strct_money& transfer, std::string&) {
    const seat* receiver = sender.in->find(transfer.id_recive);
    return transfer.id_hacked == sender.at->account() && receiver && receiver != sender.at &&
           transfer.money >= 0;
}

// A transfer is paid once by its number, which the giver draws from its slot's own ten thousand; a number of
// another's would have that player's own transfer dropped as a repeat.
bool own_numbered_money(place sender, strct_money& transfer, std::string& team) {
    return transfer.nm_msg_delivery / 10000 == slot_of(sender) + 1 && own_money(sender, transfer, team);
}

bool own_money_for_ally(place sender, strct_money& transfer, std::string& team) {
    return own_money(sender, transfer, team) &&
           sender.in->find(transfer.id_recive)->player.teamtag == sender.at->player.teamtag;
}

// A gift goes to the ally, and is heard by the whole room: every copy keeps count of what each player can
// have, and the enemies' copies would otherwise think the receiver poorer than it is.
bool own_gift(place sender, strct_money& transfer, std::string& team) {
    return own_numbered_money(sender, transfer, team) && own_money_for_ally(sender, transfer, team);
}

bool is_first_sending(seat&, const auto&) {
    return true;
}

bool is_first_sending(seat& sender, const strct_money& transfer) {
    return sender.recorded_transfers.size() < max_recorded_transfers &&
           sender.recorded_transfers.insert(transfer.nm_msg_delivery).second;
}

} // namespace

match_relay::match_relay(relay_state& state, client_router& router) : state(state) {
    namespace in = to_server;
    namespace out = to_client;
    using recorded = data_str_replay;
    relay<in::send_data_card, out::recive_data_card>(router, own, recorded::card);
    relay<in::send_builder_item, out::recive_builder_item>(router, own, recorded::building);
    relay<in::send_money, out::recive_money>(router, own_numbered_money, recorded::money);
    relay<in::sendmoneyally, out::sendmoneyally>(router, own_gift, recorded::money_ally);
    relay<in::explode, out::explode>(router, own_object, recorded::explode_obj);
    relay<in::explode_airplane, out::explode_airplane>(router, own_object, recorded::explode_airplane);
    relay<in::disable_obj, out::disable_obj>(router, own, recorded::disable_obj);
    relay<in::send_dataskin, out::recive_dataskin>(router, own_skin, recorded::skin);
    relay<in::send_datasticker, out::recive_datasticker>(router, own, recorded::sticker);
    relay<in::send_pointer, out::send_pointer>(router, own_marker);
    relay<in::pos_rot, out::pos_rot>(router, own_unit);
    relay<in::pos_rot_tanker, out::pos_rot_tanker>(router, own_unit);
    relay<in::oil_owner, out::oil_owner>(router, own_capture);
    relay<in::zone_owner, out::zone_owner>(router, own_capture);
    relay<in::pl_oil, out::pl_oil>(router, own);
    // Zones earn nothing on any copy, so no game has a zone total to tell, and one that is told would end the
    // match: whoever claimed the goal would win.
    router.on<in::pl_zone>(
        [&state](session& from, auto&) { state.refuse(from, "a zone total, which no game earns"); });

    router.on<in::reqmoneyally>([this](session& from, auto& m) { request_money(from, m.room_id, m.body); });
    router.on<in::send_time>([this, &state](session& from, auto& m) {
        fighting(from, m.room_id);
        state.send(from, out::recive_time{format_date_time(state.now), m.room_id});
    });
    router.on<in::msg_recive>([&state](session& from, auto& m) {
        if (const place sender = state.rooms.place_of(from.account()))
            sender.at->pending.acknowledge(m.number);
    });
}

template <class In, class Out>
void match_relay::relay(client_router& router, rule<decltype(In::body)> allowed,
                        std::optional<data_str_replay> recorded) {
    router.on<In>([=, this](session& from, In& message) {
        const place sender = fighting(from, message.room_id);
        if (!sender)
            return;
        std::string team;
        if (!allowed(sender, message.body, team))
            return state.refuse(from, "it speaks for another player");

        Out relayed{.room_id = sender.in->id(), .body = std::move(message.body)};
        int number = unnumbered;
        if constexpr (requires { relayed.number; })
            number = relayed.number = state.next_delivery_number();
        const bytes packet = encode(relayed);
        if (packet.size() > max_message_size)
            return state.refuse(from, "too long to pass on");
        deliver(*sender.in, team, packet, Out::mode, number);

        if constexpr (requires { replay_action{.data = relayed.body}; })
            if (recorded && is_first_sending(*sender.at, relayed.body))
                sender.in->record({state.now, *recorded, std::move(relayed.body)}, packet.size());
    });
}

void match_relay::deliver(room& match, const std::string& team, const bytes& packet, send_mode mode,
                          int number) {
    for (seat& each : match.seats) {
        if (each.player.leftroom || (!team.empty() && each.player.teamtag != team))
            continue;
        if (number != unnumbered) {
            each.pending.add(number, packet);
            state.flush(match, each);
        } else if (const session* to = state.online(each.account())) {
            state.network.send(to->id, packet, mode);
        }
    }
}

// The client's place in a running match. A game that speaks of its match is ready to hear of it too.
place match_relay::fighting(session& client, const std::string& room_id) {
    const place sender = state.rooms.place_of(client.account(), room_id);
    if (!sender)
        state.refuse(client, "not a player of that room");
    if (sender)
        sender.in->mark_heard(*sender.at, state.now);
    if (!sender || sender.in->stage != room_stage::running)
        return {};
    sender.in->mark_present(*sender.at, state.now);
    if (!std::exchange(sender.at->in_battle, true))
        state.flush(*sender.in, *sender.at);
    return sender;
}

void match_relay::request_money(session& client, const std::string& room_id, const strct_money& request) {
    const place sender = fighting(client, room_id);
    if (!sender)
        return;
    strct_money checked = request;
    std::string team;
    if (!own_money_for_ally(sender, checked, team))
        return state.refuse(client, "a request for money from no ally");
    if (!sender.in->find(request.id_recive)->player.leftroom)
        state.send(request.id_recive, to_client::reqmoneyally{request.money});
}

} // namespace vx::relaying
