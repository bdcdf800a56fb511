/*
 * Turns the room record into seats that the menu can draw. show_players rebuilds the whole list,
 * fills the occupied seats through show_player, marks the slots from free_anchors with an invite
 * button and then announces the change. The remembered player count spares online rooms a rebuild,
 * and clear resets it along with the seats.
 */
#include "match/lobby/lobby_view.h"

#include "core/safe_calculator.h"
#include "match/server_base.h"

namespace vx {

void lobby_view::show_players() {
    const auto& players = match.room.players;
    // The count is compared and stored only online and outside the custom game, because && stops
    // before the exchange otherwise. Going from 1 player to 2 rebuilds the seats; a changed name
    // among the same 2 does not.
    if (!match.offline_mode && match.selectedmode != gamemode::custome &&
        std::exchange(last_nm_players, players.size()) == players.size())
        return;

    // A room whose max_player is 2 but which holds 4 records gets 4 seats, so a player's index
    // never runs past the list.
    const std::size_t size = std::max<std::size_t>(match.room.max_player, players.size());
    seats.assign(match.selectedmode == gamemode::learn ? 0 : size, {});
    const std::vector<int> invites = free_anchors();
    const bool alone_inviting = !invites.empty() && players.size() == 1;
    for (int slot = 0; slot < int(seats.size()); ++slot) {
        // Alone in a room it opened, the player is drawn with the buttons that invite the others.
        if (alone_inviting && slot != 0)
            continue;
        if (slot < int(players.size()) && !players[slot].netid.empty())
            show_player(slot, !alone_inviting);
    }
    for (int slot : invites)
        if (slot < int(seats.size()))
            seats[slot].add_ally = true;
    on_changed();
}

void lobby_view::show_player(int slot, bool hiding) {
    const player_model& each = match.room.players[slot];
    seats[slot] = {lobby_seat::kind::player,   false, each.name, each.xp, each.nm_country,
                   each.netid == match.mynetid};
    if (hiding && hides("hide_country_flag", each.netid))
        seats[slot].nm_country.reset();
}

std::vector<int> lobby_view::free_anchors() const {
    const auto& players = match.room.players;
    if (players.empty() || players[0].username != account())
        return {};
    switch (match.selectedmode) {
    case gamemode::two_vs_two:
        return sv.search.iwantinvite && players.size() == 1 ? std::vector{1} : std::vector<int>{};
    case gamemode::one_vs_on_fr:
        return players.size() == 1 ? std::vector{1} : std::vector<int>{};
    case gamemode::two_vs_twofr: {
        // By the number of players, from the slot after the last of them.
        std::vector<int> anchors;
        for (int slot = int(players.size()); slot < 4; ++slot)
            anchors.push_back(slot);
        return anchors;
    }
    default:
        return {};
    }
}

void lobby_view::clear() {
    // From zero, the next online room with a player in it is drawn even when it is as full as the
    // last one.
    last_nm_players = 0;
    seats.clear();
    on_cleared();
    on_changed();
}

bool lobby_view::hides(const char* setting, const std::string& netid) const {
    // The local player's own name and flag are never hidden, and a setting that was not stored
    // counts as off.
    return is_ranked(match.selectedmode) && netid != match.mynetid && store.GetInt(setting, 0) == 1;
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
