#include "core/match_state.h"

#include <algorithm>

namespace vx {

player_model* match_state::find_player(std::string_view netid) {
    const int slot = slot_of(netid);
    return slot < 0 ? nullptr : &room.players[slot];
}

int match_state::slot_of(std::string_view netid) const {
    const auto found = std::ranges::find(room.players, netid, &player_model::netid);
    return found == room.players.end() ? -1 : int(found - room.players.begin());
}

int match_state::team_size(int team) const {
    return int(std::ranges::count(room.players, team == 0 ? "team0" : "team1", &player_model::teamtag));
}

color player_color(int slot) {
    constexpr color by_slot[] = {rgb(0x2f86f6), rgb(0xe8433a), rgb(0xf5c431), rgb(0xa85ce6)};
    return slot >= 0 && slot < int(std::size(by_slot)) ? by_slot[slot] : rgb(0xd8d8d8);
}

color team_color(int team) {
    return team == 0 ? rgb(0x38b6e8) : rgb(0xf0683c);
}

} // namespace vx
