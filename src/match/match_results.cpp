/*
 * Turns server messages about departures and finished games into verdicts for sv.end_match, and
 * sends the outcome of a match back with its room record. A departure is first marked on the seat,
 * then judged by game mode in a routine that waits for the connection. For one verdict, report has
 * to come before leave_after, because dest_sv holds back the leave message only while
 * sending_match_result() is true.
 */
#include "match/match_results.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/player/pl_controller.h"
#include "match/referee.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/messages.h"

namespace vx {
namespace {

constexpr char enemy_left[] = "حریف بازی رو ترک کرد";

} // namespace

match_results::match_results(server_base& owner) : match_part(owner) {
    auto& link = sv.connection;
    link.on<to_client::left>([this](auto& m) { leftroomresult(m.account, m.number); });
    link.on<to_client::game_ended>([this](auto& m) { game_ended_without_warning(m.winner, m.away); });
    link.on<to_client::game_lefted>([this](auto&) {
        addmsg("left_without_warning");
        if (!sv.chk_not_in_battle_online())
            sv.net_chker.pl_game_lefted("شما به علت قطعی اتاق بازی رو ترک کرده اید");
    });
    link.on<to_client::alert>([this](auto& m) {
        addmsg("alert:" + m.text);
        if (match.game_start || sv.setup.game_ready)
            sv.on_hud_msg(m.text);
        else
            online.host.on_message(m.text); // the menu's message box, when there is a menu
    });
    link.on<to_client::resultmatch>([this](auto& m) {
        // A record is kept once per room id, and only if its seats and battle mode can be shown.
        // The show flag is obeyed even when the record was dropped, so a repeated one can still
        // open the history.
        if (sv.room.is_sound(m.match) &&
            std::ranges::find(listmatch, m.match.room_id, &room_model::room_id) == listmatch.end())
            listmatch.push_back(std::move(m.match));
        if (m.show)
            on_history();
        addmsg("recive data match:");
    });
    // The list belongs to one account; kept, it would show the next account somebody else's
    // matches.
    online.session.on_account_changed.subscribe(*this, [this] { listmatch.clear(); });
}

void match_results::send_reqmatch_result() {
    if (online.host.is_guest())
        return;
    sv.connection.send(to_server::sendreqmatch{account()});
    addmsg("send msg req result match");
}

void match_results::send_leftmatch() {
    sv.connection.send(to_server::left{match.room.room_id, account()});
    addmsg("send msg left match");
}

void match_results::report(const verdict& result) {
    if (const auto winner = winner_to_report(match, result.code); winner && match.room.is_game_start) {
        // The routine gets its own copy of the room, so the record it sends stays that of this
        // match even if match.room is replaced during the waits.
        sending.restart(send_match_result(match.room, *winner,
                                          fmt::format("code:{} reason:{}", int(result.code), result.reason)));
    }
}

void match_results::leave_after(const verdict& result) {
    // Victory and defeat keep the seat here; other codes, such as never_started or
    // lost_connection, give it up at once.
    if (!match.offline_mode && result.code != result_code::victory && result.code != result_code::defeat)
        sv.room.dest_sv();
}

routine match_results::send_match_result(room_model played, std::string winnerteam, std::string reason) {
    // A battle without the server has kept the connection closed until now.
    sv.connection.allow_connect();
    // Tries for about four seconds at most, and not at all when already connected. The message is
    // handed to send even if no connection came about.
    for (int tries = 0; tries < 4 && !sv.connection.connected_to_sv(); ++tries) {
        sv.connection.Connect();
        co_await wait_real(1s);
    }
    // The seat is looked up by net id. If none matches, or the player's controller is gone, the
    // record goes out with the money it already had.
    const auto me = std::ranges::find(played.players, account(), &player_model::netid);
    if (auto* player = sv.myplctrl(); me != played.players.end() && player)
        me->money = player->money.get_safe_money();
    sv.connection.send(to_server::sendmatch{played, winnerteam, account(), reason});
    addmsg("send msg result match");
}

void match_results::leftroomresult(const std::string& username, int number) {
    addmsg("recive left room:" + username);
    for (player_model& each : match.room.players)
        if (each.username == username) {
            // Marked before the routine starts, since that may wait long for the connection while
            // chk_enemy_left already needs the flag.
            each.leftroom = true;
            run(player_left_game(username, number));
        }
}

routine match_results::player_left_game(std::string username, int number) {
    addmsg("PlayerLeft:" + username);
    while (!sv.connection.connected_to_sv())
        co_await wait_real(1s);
    auto& players = match.room.players;
    const auto leaver = std::ranges::find(players, username, &player_model::username);
    // Acknowledged ahead of the early returns, so that a departure which no longer changes
    // anything is confirmed as well.
    sv.delivery.acknowledge(number);
    if (leaver == players.end() || !match.game_start || match.game_end)
        co_return;
    // Marks the seat again, because a room record that arrived during the wait may have replaced
    // the one marked earlier.
    for (player_model& each : players)
        each.leftroom |= each.username == username;
    if (match.chk_in_myteam(username))
        co_return;

    switch (match.selectedmode) {
    case gamemode::custome:
    case gamemode::learn:
        co_return;
    case gamemode::one_vs_ons:
        if (match.first_builded)
            sv.end_match({result_code::victory, enemy_left});
        else
            sv.end_match({result_code::never_started});
        co_return;
    case gamemode::two_vs_two:
    case gamemode::two_vs_twofr:
        if (chk_enemy_left())
            sv.end_match({result_code::victory, enemy_left});
        co_return;
    case gamemode::one_vs_on_fr:
        // Victory needs a referee that confirms the player's building; without a referee the
        // result is a defeat too.
        if (auto* umpire = sv.referee(); umpire && umpire->chk_ibuilding())
            sv.end_match({result_code::victory, enemy_left});
        else
            sv.end_match({result_code::defeat, "حریف بازی رو ترک کرد شما ساختمانی ندارید"});
        co_return;
    }
}

// The enemies of "team0" hold slots 2 and 3, those of any other team slots 0 and 1.
bool match_results::chk_enemy_left() const {
    const auto& players = match.room.players;
    const std::size_t first = match.team_tag == "team0" ? 2 : 0;
    // For "team0" this needs four seats with 2 and 3 both left; if only seat 2 has left, the match
    // goes on. The size test comes first and keeps the indices in range.
    return players.size() >= first + 2 && players[first].leftroom && players[first + 1].leftroom;
}

void match_results::game_ended_without_warning(const std::string& winner, bool away) {
    addmsg("game ended without warn");
    if (sv.chk_not_in_battle_online())
        return addmsg("not in battle(game ended without warn)");
    if (match.game_end)
        return addmsg("game end return");
    // Comes before the winner is compared: a player who was away gets lost_connection even if the
    // own team won.
    if (away)
        return sv.end_match({result_code::lost_connection,
                             "این بازی پایان یافته و شما این بازی رو به علت قطعی ترک کرده بودید"});
    addmsg("winner must run");
    if (winner == match.team_tag)
        sv.end_match({result_code::victory, "این بازی پایان یافته و تیم شما پیروز شده است"});
    else
        sv.end_match({result_code::defeat, "این بازی پایان یافته و تیم شما شکست خورده است"});
}

} // namespace vx
