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
    // The longest weapon of the land units that it makes, 0 for any, and whether it makes helicopters. The
    // first one's outrange no tank and it flies none, so that a player who has only learnt tanks can answer
    // whatever it sends.
    float longest_land_weapon;
    bool helicopters;
    // The price of all the income buildings that it wants.
    int income_worth;
    int anti_air_sites;
    // Whether it builds a navy yard at all. A player who has not yet learnt the sea then meets no coast under
    // fire, and no rigs taken to outdo on time.
    bool sails;
    // Whether it finishes one target off, the weakest first, or strikes at whichever comes to mind.
    bool concentrates;
};

// A difficulty outside 0 to 3 counts as the nearest.
inline const pace& pace_of(int difficulty) {
    static constexpr pace table[] = {
        // Offered first, to a player who has just finished the tutorial and knows a base, income, anti-air
        // and tanks: it comes late, in small waves, keeps off the sea, and its missiles and sorties are rare.
        {20s, 30s, 600s, 720s, 300s, 2, 3, 40, false, 3000, 1, false, false},
        {10s, 12s, 75s, 300s, 90s, 4, 14, 0, true, 10500, 3, true, false},
        {6s, 8s, 60s, 240s, 70s, 5, 20, 0, true, 13500, 4, true, true},
        {2s, 3s, 25s, 160s, 45s, 6, 30, 0, true, 19500, 5, true, true},
    };
    return table[std::clamp(difficulty, 0, 3)];
}

} // namespace vx
