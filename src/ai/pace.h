// What a difficulty means. Every computer player has the same money and the same cards as a human: a harder
// one only builds more, acts sooner and aims better.
#pragma once

#include <algorithm>

#include "engine/math.h"

namespace vx {

struct pace {
    // The pauses after a placement, after a purchase, and between two strikes of one building.
    seconds build_pause, buy_pause, strike_pause;
    // It only scouts and defends until then.
    seconds first_attack;
    seconds wave_pause;
    int wave_size, most_units;
    // The price of all the income buildings that it wants.
    int income_worth;
    int anti_air_sites;
    // Whether its warships keep to its own waters all match, which spares a player who has not yet learnt
    // the sea a coast under fire.
    bool home_fleet;
    // Whether it finishes one target off, the weakest first, or strikes at whichever comes to mind.
    bool concentrates;
};

// A difficulty outside 0 to 3 counts as the nearest.
inline const pace& pace_of(int difficulty) {
    static constexpr pace table[] = {
        // Offered first, to a player who has just finished the tutorial and knows a base, income, anti-air
        // and tanks: it comes late, in small waves, and its missiles and sorties are rare.
        {20s, 30s, 600s, 720s, 300s, 3, 4, 3000, 1, true, false},
        {10s, 12s, 75s, 300s, 90s, 4, 14, 10500, 3, false, false},
        {6s, 8s, 60s, 240s, 70s, 5, 20, 13500, 4, false, true},
        {2s, 3s, 25s, 160s, 45s, 6, 30, 19500, 5, false, true},
    };
    return table[std::clamp(difficulty, 0, 3)];
}

} // namespace vx
