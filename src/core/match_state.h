// What the rules know of the match that they run in. The coordinator owns it, and it outlives the battle.
#pragma once

#include <string_view>

#include "engine/math.h"
#include "protocol/lobby.h"

namespace vx {

enum class gamemode { custome, learn, one_vs_ons, two_vs_two, one_vs_on_fr, two_vs_twofr };

// The values of room_model::battle_mode.
namespace map_kind {
inline constexpr int classic = 0, ground = 1, new_ground = 2;
}

// The owner of what nobody holds, and the net id of someone who only watches.
inline constexpr std::string_view observer = "observer";

struct match_state {
    room_model room;
    gamemode selectedmode = gamemode::custome;

    // The local player. Its name as the seats get it; a custom game names it "player1" while it has none.
    std::string myname;
    std::string mynetid;
    std::string team_tag;
    int myindex = 0;
    int nm_country = 0;

    int nm_custome_money = 0;
    // True for a timed custom game, whatever the name says.
    bool game_without_time = true;

    bool offline_mode = true;
    bool its_replay = false;
    bool game_start = false;
    bool game_end = false;
    // The local player has sent its first placement.
    bool first_builded = false;
    // A placement of another team has come back from the game server.
    bool enemy_first_build = false;

    // Null, and -1, for someone who is not in the room.
    player_model* find_player(std::string_view netid);
    int slot_of(std::string_view netid) const;
    int team_size(int team) const;

    // Whether some seat has this net id, or this account id.
    bool pl_in_room(std::string_view netid) const;
    bool is_player_in_room(std::string_view username) const;
    // Whether that account sits on the local player's side of a two against two, by seat: 0 and 1 are
    // "team0", 2 and 3 the other team. Always false in the other modes.
    bool chk_in_myteam(std::string_view username) const;
    // Blanks every seat's net id, so that nobody counts as seated.
    void clear_player_result();
    // Empties one seat: no name, net id, experience, health or faction.
    void clear_pl_result(int nm);
};

// 0 for "team0" and 1 for any other tag.
inline int team_index(std::string_view tag) {
    return tag == "team0" ? 0 : 1;
}

inline bool is_computer_player(std::string_view netid) {
    return netid.find("(ai)") != std::string_view::npos;
}

// Slots outside the room, such as -1, are grey.
color player_color(int slot);
// The colour of the first seat with that net id; opaque white when no seat has it.
color find_color_player(const match_state& match, std::string_view netid);
color team_color(int team);

} // namespace vx
