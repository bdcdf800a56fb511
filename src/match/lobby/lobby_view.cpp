#include "match/lobby/lobby_view.h"

#include "core/safe_calculator.h"
#include "match/server_base.h"

namespace vx {

void lobby_view::show_players() {
    const auto& players = match.room.players;
    if (!match.offline_mode && match.selectedmode != gamemode::custome &&
        std::exchange(last_nm_players, players.size()) == players.size())
        return;

    const std::size_t size = std::max<std::size_t>(match.room.max_player, players.size());
    seats.assign(match.selectedmode == gamemode::learn ? 0 : size, {});
    for (int slot = 0; slot < int(seats.size()); ++slot) {
        if (slot < int(players.size()) && !players[slot].netid.empty()) {
            const player_model& each = players[slot];
            seats[slot] = {lobby_seat::kind::player, each.name, each.xp, each.nm_country,
                           each.netid == match.mynetid};
            if (hides("hide_country_flag", each.netid))
                seats[slot].nm_country.reset();
        } else if (invites_into(slot)) {
            seats[slot].shows = lobby_seat::kind::add_ally;
        }
    }
    on_changed();
}

void lobby_view::clear() {
    last_nm_players = 0;
    seats.clear();
    on_cleared();
    on_changed();
}

bool lobby_view::hides(const char* setting, const std::string& netid) const {
    return is_ranked(match.selectedmode) && netid != match.mynetid && store.GetInt(setting, 0) == 1;
}

bool lobby_view::invites_into(int slot) const {
    const auto& players = match.room.players;
    if (match.offline_mode || players.empty() || players[0].username != account())
        return false;
    if (match.selectedmode == gamemode::two_vs_two)
        return sv.search.iwantinvite && slot == 1;
    return match.selectedmode >= gamemode::one_vs_on_fr;
}

std::string lobby_view::find_playername_with_tematag(const std::string& team_tag) const {
    std::string names;
    for (const player_model& each : match.room.players)
        if (each.teamtag == team_tag)
            names += (names.empty() ? "" : " && ") +
                     (hides("hide_playername", each.netid) ? "*******" : each.name);
    return names;
}

} // namespace vx
