/*
 * Keeps the list of fingers that are down, and works out their movement and pinches.
 */
#include "engine/input.h"

#include <algorithm>

namespace vx {

pointer input::track(const input_event& report) {
    last_position = report.position;
    pointer now{report.finger, report.position, {}, report.position};
    const auto known = std::ranges::find(fingers, report.finger, &pointer::finger);
    // A mouse that moves with no button down ends here: it is not listed, and its delta is 0.
    if (known == fingers.end()) {
        if (report.type == input_event::kind::down)
            fingers.push_back(now);
        return now;
    }

    const auto spread = [&] { return glm::distance(fingers.front().position, fingers.back().position); };
    // Measured before the finger moves: from 100 to 130 apart, on_pinch gets 30.
    const float before = spread();
    if (report.type != input_event::kind::down) {
        now.delta = report.position - known->position;
        now.start = known->start;
    }
    *known = now;
    if (report.type == input_event::kind::up || report.type == input_event::kind::cancel)
        fingers.erase(known);
    else if (fingers.size() == 2 && spread() != before)
        on_pinch(spread() - before);
    return now;
}

} // namespace vx
