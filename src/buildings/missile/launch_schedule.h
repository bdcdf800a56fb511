// When and where the missiles of one card come into being. A missile's entry gives its `launch`, over its
// site's; the defaults make one missile, 5 s after the card, 100 above the target.
#pragma once

#include <vector>

#include "engine/math.h"

namespace vx {

class data_node;

struct launch_schedule {
    enum class aim {
        target,
        // Drawn by the sender, so that every copy of the match strikes the same points.
        card_points,
    };

    launch_schedule() = default;
    explicit launch_schedule(const data_node& fields);

    int count = 1;
    aim points = aim::target;
    seconds first = 5s, interval{};
    // How long each missile then hangs before it falls; the last value serves the rest.
    std::vector<seconds> hang{0s};
    // When the rocket is seen and heard to leave the site.
    seconds lift_off{};
    // The interval is in real time, and each missile counts as one fired.
    bool separate_launches = false;

    // A flight that leaves the site's own rails, one missile from each, and homes on the card's target.
    bool cruise = false;
    // Whether its missiles wear the skin that the owner chose for them, or the look of their model.
    bool skinned = true;
};

} // namespace vx
