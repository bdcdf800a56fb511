// Where the owner's game last said that one of its units was. Another copy follows the reports only as far as
// the unit can have gone: over any stretch of time no further than its speed takes it, and a little more for
// reports that arrive bunched and for the copies' drift. So a cheat's game cannot carry its units across the
// map, in one report or in many close together, while an honest game's reports, one a second, always pass.
#pragma once

#include <algorithm>
#include <limits>

#include "engine/math.h"

namespace vx {

class reported_track {
public:
    // Reports may arrive bunched, each up to two seconds after the one before; and the copies drift apart
    // by a few steps of a unit's path.
    static constexpr float bunching = 2, drift = 20;

    // From where the unit stands as it begins to move on this copy: on its creation, and out of a tunnel.
    void begin(vec3 at, double now) {
        last = at;
        since = now;
        spare = std::numeric_limits<float>::infinity();
    }

    // How much further than the unit can have gone at `speed` (the most it goes, shoving included) since the
    // last report taken `reported` lies, or 0. A report taken becomes the last; what the unit could still
    // have gone is kept for the next, up to the allowance for bunched reports and drift, so that many reports
    // close together gain no more.
    float too_far(vec3 reported, float speed, double now) {
        const float allowance = drift + speed * bunching;
        const float left = std::min(allowance, spare) + speed * float(std::max(0.0, now - since)) -
                           flat_distance(reported, last);
        if (left < 0)
            return -left;
        last = reported;
        since = now;
        spare = left;
        return 0;
    }

private:
    vec3 last{};
    double since = 0;
    float spare = std::numeric_limits<float>::infinity();
};

} // namespace vx
