/*
 * Finds seats in the room and gives slots and teams their colours. A slot is an index into the
 * list of players, so the clearing methods blank a seat without removing it, and the others keep
 * their slots.
 */
#include "core/match_state.h"

#include <algorithm>

namespace vx {

player_model* match_state::find_player(std::string_view netid) {
    const int slot = slot_of(netid);
    // Points into the room's own list, so it must not be kept across changes to that list.
    return slot < 0 ? nullptr : &room.players[slot];
}

int match_state::slot_of(std::string_view netid) const {
    // The first match wins. Blanked seats have an empty net id, so an empty argument finds the
    // first of them.
    const auto found = std::ranges::find(room.players, netid, &player_model::netid);
    return found == room.players.end() ? -1 : int(found - room.players.begin());
}

int match_state::team_size(int team) const {
    return int(std::ranges::count(room.players, team == 0 ? "team0" : "team1", &player_model::teamtag));
}

bool match_state::pl_in_room(std::string_view netid) const {
    return slot_of(netid) >= 0;
}

bool match_state::is_player_in_room(std::string_view username) const {
    return std::ranges::find(room.players, username, &player_model::username) != room.players.end();
}

bool match_state::chk_in_myteam(std::string_view username) const {
    if (selectedmode != gamemode::two_vs_two && selectedmode != gamemode::two_vs_twofr)
        return false;
    const int first = team_tag == "team0" ? 0 : team_tag == "team1" ? 2 : -1;
    // Halving puts slots 0 and 1 on one side, 2 and 3 on the other. An unknown tag must stop the
    // loop, because -1 / 2 is 0 and would pass for "team0".
    for (int slot = 0; first >= 0 && slot < int(room.players.size()); ++slot)
        if (room.players[slot].username == username && slot / 2 == first / 2)
            return true;
    return false;
}

void match_state::clear_player_result() {
    for (player_model& each : room.players)
        each.netid.clear();
}

void match_state::clear_pl_result(int nm) {
    if (nm < 0 || nm >= int(room.players.size()))
        return;
    player_model& seat = room.players[nm];
    // The account id and team tag stay as they were.
    seat.name.clear();
    seat.netid.clear();
    seat.xp = seat.nm_country = 0;
    seat.damage = 0;
}

color player_color(int slot) {
    constexpr color by_slot[] = {rgb(0x2f86f6), rgb(0xe8433a), rgb(0xf5c431), rgb(0xa85ce6)};
    return slot >= 0 && slot < int(std::size(by_slot)) ? by_slot[slot] : rgb(0xd8d8d8);
}

color find_color_player(const match_state& match, std::string_view netid) {
    const int slot = match.slot_of(netid);
    return slot >= 0 ? player_color(slot) : color{1, 1, 1, 1};
}

color team_color(int team) {
    return team == 0 ? rgb(0x38b6e8) : rgb(0xf0683c);
}

} // namespace vx
