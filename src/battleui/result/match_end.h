// What happens when a match ends, apart from the screen: the battlefield falls quiet, and the result is
// worked out and reported.
#pragma once

#include <optional>

#include "match/verdict.h"

namespace vx {

class server_base;
class world;
struct player_model;

inline constexpr int xp_per_damage = 5, xp_per_building_placed = 100, xp_per_building_lost = -50;

// What the result screens show.
struct match_outcome {
    verdict result;
    std::string banner;
    // Whether it counts for experience and the player's record.
    bool rated = false;
    // The experience before this match, and the totals with it.
    int xp = 0, wincount = 0, loosecount = 0;
    int sum_damage_for_xp = 0;
};

match_outcome end_match(server_base& sv, world& in, const verdict& result);

// `nm_dc` is how often the connection was lost.
std::string banner_text(const verdict& result, int nm_dc);
// The health that the other side has lost, to whatever cause, up to all that it had.
int calculate_damage_result(const match_state& match, float sv_first_damage);
// May be negative.
int match_xp(int sum_damage_for_xp, const player_model& player);
// Wins for each loss, in whole numbers; nothing before the first match.
std::optional<int> calculate_kd(int wincount, int loosecount);

} // namespace vx
