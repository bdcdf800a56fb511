/*
 * Reads the launch fields of one missile, keeping the header's default where a field is absent.
 */
#include "buildings/missile/launch_schedule.h"

#include "engine/data/data_node.h"

namespace vx {

launch_schedule::launch_schedule(const data_node& fields) {
    count = fields["count"].integer(count);
    if (count < 1)
        fields["count"].fail("must be at least 1");
    // The choice's position becomes the enum value, so these words must keep the order of `aim`.
    if (fields["points"])
        points = aim(fields["points"].choice({"target", "card"}));
    first = seconds(fields["first"].number(first.count()));
    interval = seconds(fields["interval"].number(0));
    // An empty list keeps the default, so `hang` has a last value to repeat.
    if (const auto times = fields["hang"].items(); !times.empty()) {
        hang.clear();
        for (const auto& each : times)
            hang.emplace_back(each.number());
    }
    lift_off = seconds(fields["lift_off"].number(0));
    separate_launches = fields["separate_launches"].flag();
    cruise = fields["cruise"].flag();
    skinned = fields["skinned"].flag(true);
}

} // namespace vx
