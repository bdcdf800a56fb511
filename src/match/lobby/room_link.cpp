#include "match/lobby/room_link.h"

#include <algorithm>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "protocol/messages.h"

namespace vx {

room_link::room_link(server_base& owner) : match_part(owner) {
    auto& link = sv.connection;
    link.on<to_client::youroom>([this](auto& m) { getedroom(m.room_id); });
    link.on<to_client::yourfriendlyroom>([this](auto& m) { getedroom(m.room_id); });
    link.on<to_client::roominfo>([this](auto& m) { getedroominfo(std::move(m.room)); });
    link.on<to_client::ready>([this](auto& m) {
        addmsg("recive ready for room:" + m.room_id);
        if (m.room_id == roomid)
            iamready_in_room = m.accepted;
    });
    link.on<to_client::leaveroom>([this](auto& m) {
        addmsg("recive leave room:" + m.room_id);
        last_left = m.room_id;
        if (m.room_id == roomid)
            connected_to_room = false;
    });
}

player_model room_link::local_player() const {
    return {.conn_id = sv.connection.mysvid,
            .netid = account(),
            .username = account(),
            .name = store.GetString("name", ""),
            .uniqe_code = store.GetString("player_uniqe_code", ""),
            .nm_country = store.GetInt("nm_country", 0),
            .xp = store.GetInt("xp", 0)};
}

room_model room_link::request(int maxpl, bool is_private, bool is_friendly) {
    wants_room = true;
    return {.creator = account(),
            .max_player = std::uint16_t(maxpl),
            .is_private = is_private,
            .is_friendly = is_friendly,
            .battle_mode = sv.search.selected_action_mode,
            .players = {local_player()}};
}

void room_link::find_room(int maxpl) {
    sv.connection.send(to_server::findroom{request(maxpl, false, false)});
    addmsg("send find room for " + std::to_string(maxpl));
}

void room_link::find_room_fr(int maxpl, bool isfriendly) {
    sv.connection.send(to_server::findroomfriendly{request(maxpl, true, isfriendly)});
    addmsg("send find room friendly for " + std::to_string(maxpl));
}

void room_link::find_duel(int maxpl) {
    sv.connection.send(to_server::req_duel{request(maxpl, true, false)});
    addmsg("send request duel for " + std::to_string(maxpl));
}

void room_link::enter(const std::string& room_id) {
    wants_room = connected_to_room = true;
    roomid = room_id;
}

void room_link::getedroom(const std::string& room_id) {
    addmsg("recive room:" + room_id);
    // The search was given up while its request was on the way; others would wait for this seat in vain.
    if (!wants_room)
        sv.connection.send(to_server::leaveroom{room_id, account()});
    else if (!sv.setup.game_ready)
        enter(room_id);
}

void room_link::get_room_info() {
    sv.connection.send(to_server::roominfo{roomid, account()});
    addmsg("send get room info:" + roomid);
}

void room_link::send_iamready() {
    sv.connection.send(to_server::ready{roomid, account()});
    addmsg("send i am ready:" + roomid);
}

void room_link::leaveroom(bool logged) {
    wants_room = false;
    if (std::exchange(connected_to_room, false)) {
        sv.connection.send(to_server::leaveroom{roomid, account()});
        if (logged)
            addmsg("send leave room:" + roomid);
    }
}

void room_link::dest_sv() {
    wants_room = false;
    const bool seated = std::exchange(connected_to_room, false);
    if (!leaving.running())
        leaving.restart(leave_server(seated ? roomid : ""));
}

routine room_link::leave_server(std::string left_room) {
    while (sv.results.sending_match_result())
        co_await wait_real(1s);
    if (!left_room.empty())
        addmsg("leave room for dest sv");
    // Its answer shows that the result went before it. A new connection could overtake both, and the server
    // would take that for a player who ran away.
    if (!left_room.empty() && sv.connection.send(to_server::leaveroom{left_room, account()}))
        for (int tries = 0; tries < 50 && last_left != left_room; ++tries)
            co_await wait_real(0.1s);
    if (!wants_room)
        sv.connection.disconnect();
}

bool room_link::is_sound(const room_model& record) const {
    const auto& items = in.service<const catalogue>();
    return (record.max_player == 2 || record.max_player == 4) && record.players.size() <= record.max_player &&
           record.battle_mode >= 0 && record.battle_mode < battle_mode_count &&
           std::ranges::all_of(record.players, [&](auto& each) { return items.faction(each.nm_country); });
}

void room_link::getedroominfo(std::optional<room_model> record) {
    addmsg("recive room info");
    // A late answer must not overwrite the figures of a running match.
    if (match.offline_mode || !connected_to_room || match.game_start)
        return;
    const bool cancelled = !record || record->room_id.empty();
    if (!cancelled && record->room_id != roomid)
        return;

    if (cancelled || record->players.empty() ||
        std::ranges::find(record->players, account(), &player_model::username) == record->players.end()) {
        // A battle that is loading finds out by itself that it does not start.
        if (sv.setup.game_ready)
            return;
        sv.search.stop_search_game();
        return sv.show_msg(cancelled ? "اتاق لغو شد" : "شما دیگر در این اتاق بازی نیستید");
    }
    if (!is_sound(*record) || (sv.setup.game_ready && (record->players.size() != match.room.players.size() ||
                                                       record->battle_mode != match.room.battle_mode)))
        return;

    match.room = std::move(*record);
    // getspawn_index: the last seat with the account's net id, whose net id and team become the player's;
    // seat 0, with both kept, when none has it.
    int found = -1;
    for (int slot = 0; slot < int(match.room.players.size()); ++slot)
        if (match.room.players[slot].netid == account())
            found = slot;
    match.myindex = std::max(found, 0);
    if (found >= 0) {
        match.mynetid = match.room.players[found].netid;
        match.team_tag = match.room.players[found].teamtag;
        // The player plays the faction that its seat shows the others, even when the store's changed since.
        match.nm_country = match.room.players[found].nm_country;
    }
    if (!sv.setup.game_ready)
        sv.lobby.show_players();
}

} // namespace vx
