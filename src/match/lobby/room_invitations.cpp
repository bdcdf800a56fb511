#include "match/lobby/room_invitations.h"

#include "core/safe_calculator.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/messages.h"

namespace vx {

room_invitations::room_invitations(server_base& owner) : match_part(owner) {
    auto& link = sv.connection;
    link.on<to_client::invitefriend>([this](auto& m) { offer(m.inviter, m.room); });
    // A duel is offered whoever asks for it; only a guest is left out.
    link.on<to_client::invite_duel>([this](auto& m) {
        if (!online.host.is_guest() && !sv.setup.game_ready && !match.game_start && sv.room.is_sound(m.room))
            on_invite(m.inviter, m.room);
    });
    link.on<to_client::acceptinvite>([this](auto& m) { getinviteroominfo(m.event, m.room); });
}

void room_invitations::send_invite_room(const std::string& ally) {
    // Against computer players the server's room has been left: a room asked for now would hold the ally
    // for a match that its inviter never plays.
    if (match.offline_mode)
        return;
    if (!sv.room.connected_to_room)
        return opening.restart(send_invite_enum(ally));
    locked_until = real_time() + 15;
    const player_model inviter{
        .username = account(), .name = store.GetString("name", ""), .xp = store.GetInt("xp", 0)};
    sv.connection.send(to_server::invitefriend{inviter, match.room, ally});
    addmsg("send msg invite");
    sv.search.txt_btn_search = "در انتظار جواب دعوت";
}

routine room_invitations::send_invite_enum(std::string ally) {
    const gamemode mode = match.selectedmode;
    if (mode >= gamemode::two_vs_two)
        sv.room.find_room_fr(room_size(mode), !is_ranked(mode));
    for (bool first = true; !sv.room.connected_to_room; first = false) {
        if (!first && !sv.connection.connected_to_sv())
            co_return;
        co_await wait(1s);
    }
    // Nobody else would notice that the room has filled.
    if (!sv.search.search_game)
        sv.search.start_wait_anotherpl();
    send_invite_room(ally);
}

void room_invitations::offer(const player_model& inviter, const room_model& room) {
    if (!sv.setup.game_ready && !match.game_start && !inviter.username.empty() &&
        inviter.username != account() && sv.room.is_sound(room))
        on_invite(inviter, room);
}

void room_invitations::send_accept_invite_room(const std::string& room_id) {
    if (sv.search.chk_cant_select_country() || sv.setup.game_ready)
        return;
    if (sv.search.search_game) {
        sv.search.allow_new_game();
        sv.search.stop_search_game();
    }
    const player_model me{.conn_id = sv.connection.mysvid,
                          .netid = account(),
                          .username = account(),
                          .name = store.GetString("name", ""),
                          .nm_country = store.GetInt("nm_country", 0),
                          .xp = store.GetInt("xp", 0)};
    sv.connection.send(to_server::acceptinvite{room_id, me});
    addmsg("send msg accept invite");
}

void room_invitations::getinviteroominfo(const std::string& happened, const room_model& room) {
    locked_until = 0;
    if (happened != to_client::invite_joined || room.players.empty() || !sv.room.is_sound(room))
        return;
    if (room.players[0].username != account()) {
        if (room.room_id != sv.room.roomid)
            chk_invite_happened(room);
    } else if (room.max_player == 4 && !room.is_friendly && !sv.search.iwant_duel) {
        // The pair is complete, so strangers may fill the other team.
        sv.connection.send(to_server::unprivate{sv.room.roomid, account()});
        addmsg("unprivate room");
    }
}

void room_invitations::chk_invite_happened(const room_model& room) {
    // The server gave up this player's seat in the match when it seated it in the room of the invitation.
    if (match.game_start && sv.setup.game_ready && !match.game_end) {
        sv.room.enter(room.room_id);
        return sv.on_back_to_main();
    }
    // While a battle loads, or after it ended, nobody would take the seat: the inviter would wait for a
    // player who never comes.
    if (sv.setup.game_ready) {
        sv.connection.send(to_server::leaveroom{room.room_id, account()});
        return;
    }
    if (sv.search.search_game)
        sv.search.stop_search_game();
    else
        match.room = {};
    if (room.is_friendly)
        match.selectedmode = room.max_player == 2 ? gamemode::one_vs_on_fr : gamemode::two_vs_twofr;
    else
        match.selectedmode = room.max_player == 2 ? gamemode::one_vs_ons : gamemode::two_vs_two;
    sv.search.battlemode = battlegamemode::normal;
    sv.search.on_mode_changed();
    sv.room.enter(room.room_id);
    sv.search.start_wait_anotherpl();
}

} // namespace vx
