#include "match/match_results.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/player/pl_controller.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/messages.h"

namespace vx {
namespace {

constexpr char enemy_left[] = "حریف بازی رو ترک کرد";

} // namespace

match_results::match_results(server_base& owner) : match_part(owner) {
    auto& link = sv.connection;
    link.on<to_client::left>([this](auto& m) { player_left_game(m.account, m.number); });
    link.on<to_client::game_ended>([this](auto& m) { game_ended_without_warning(m.winner, m.away); });
    link.on<to_client::game_lefted>([this](auto&) {
        if (!sv.chk_not_in_battle_online())
            sv.end_match({result_code::lost_connection, "شما به علت قطعی اتاق بازی رو ترک کرده اید"});
    });
    link.on<to_client::alert>([this](auto& m) {
        addmsg("alert:" + m.text);
        sv.show_msg(m.text);
    });
    link.on<to_client::resultmatch>([this](auto& m) {
        if (sv.room.is_sound(m.match) &&
            std::ranges::find(listmatch, m.match.room_id, &room_model::room_id) == listmatch.end())
            listmatch.push_back(std::move(m.match));
        if (m.show)
            on_history();
    });
    online.session.on_account_changed.subscribe(*this, [this] { listmatch.clear(); });
}

void match_results::send_reqmatch_result() {
    if (!online.host.is_guest())
        sv.connection.send(to_server::sendreqmatch{account()});
}

void match_results::send_leftmatch() {
    sv.connection.send(to_server::left{match.room.room_id, account()});
    addmsg("send msg left match");
}

void match_results::report(const verdict& result) {
    if (const auto winner = winner_to_report(match, result.code); winner && match.room.is_game_start) {
        if (auto* me = match.find_player(match.mynetid); me && sv.myplctrl())
            me->money = sv.myplctrl()->money.get_safe_money();
        sending.restart(send_match_result(match.room, *winner,
                                          fmt::format("code:{} reason:{}", int(result.code), result.reason)));
    }
    if (!match.offline_mode && result.code != result_code::victory && result.code != result_code::defeat)
        sv.room.dest_sv();
}

routine match_results::send_match_result(room_model played, std::string winnerteam, std::string reason) {
    for (int tries = 0; tries < 4 && !sv.connection.connected_to_sv(); ++tries) {
        sv.connection.Connect();
        co_await wait_real(1s);
    }
    sv.connection.send(to_server::sendmatch{played, winnerteam, account(), reason});
    addmsg("send msg result match");
}

void match_results::player_left_game(const std::string& username, int number) {
    auto& players = match.room.players;
    const auto leaver = std::ranges::find(players, username, &player_model::username);
    if (leaver == players.end())
        return;
    sv.delivery.acknowledge(number);
    leaver->leftroom = true;
    const bool ally = leaver->teamtag == match.team_tag;
    if (sv.chk_not_in_battle_online() || match.game_end)
        return;
    addmsg("PlayerLeft:" + username);
    if (ally || !chk_enemy_left())
        return;

    if (match.selectedmode == gamemode::one_vs_ons && !match.first_builded)
        sv.end_match({result_code::never_started});
    else if (match.selectedmode == gamemode::one_vs_on_fr &&
             !sv.myplctrl()->all_objs.team_has_building(team_index(match.team_tag)))
        sv.end_match({result_code::defeat, "حریف بازی رو ترک کرد شما ساختمانی ندارید"});
    else
        sv.end_match({result_code::victory, enemy_left});
}

bool match_results::chk_enemy_left() const {
    return std::ranges::all_of(match.room.players, [&](const player_model& each) {
        return each.leftroom || each.teamtag == match.team_tag;
    });
}

void match_results::game_ended_without_warning(const std::string& winner, bool away) {
    if (sv.chk_not_in_battle_online())
        return;
    if (away)
        sv.end_match({result_code::lost_connection,
                      "این بازی پایان یافته و شما این بازی رو به علت قطعی ترک کرده بودید"});
    else if (winner == match.team_tag)
        sv.end_match({result_code::victory, "این بازی پایان یافته و تیم شما پیروز شده است"});
    else
        sv.end_match({result_code::defeat, "این بازی پایان یافته و تیم شما شکست خورده است"});
}

} // namespace vx
