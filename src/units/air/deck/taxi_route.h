// The way between one shelter and the air, in its airport's or carrier's own space. An aircraft drives to
// each waypoint and turns there to the waypoint's heading.
#pragma once

#include <vector>

#include "engine/math.h"

namespace vx {

struct model;

struct taxi_route {
    taxi_route() = default;
    // From the model's anchors, in the order of the way (what `get_all_child` reads off a shelter's waypoint
    // objects). With `either_way` it runs towards the farther end of the runway.
    taxi_route(const model& field, int shelter, bool either_way);

    // From the shelter to the end of the runway; the first few are driven at taxi speed.
    std::vector<pose> taxi_take_off_poses;
    std::size_t nm_counter_speed_up = 2;
    // Where the climb ends, and the approach begins.
    vec3 take_off_point{};
    // From the touchdown to the parking pose.
    std::vector<pose> taxi_to_shelter_poses;
};

} // namespace vx
