// The identities that computer players wear in a ranked lobby, from data/online/computer_players.toml.
// The back end hands them out, and a game that has never reached it uses its own copy.
#pragma once

#include <string>
#include <vector>

namespace vx {

struct strct_ai_player {
    int uid = 0;
    std::string name;
    int nm_country = 0;
    int xp = 0;
    int difficulty = 0; // 0 to 3
};

std::vector<strct_ai_player> built_in_computer_identities();

} // namespace vx
