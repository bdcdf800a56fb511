/*
 * Builds the waypoint lists for taking off and for parking from the model's named anchors. The
 * parking list runs the same line backwards, so both lists share the directions `out` and `run`.
 */
#include "units/air/deck/taxi_route.h"

#include "engine/graphics/model.h"

namespace vx {

taxi_route::taxi_route(const model& field, int shelter, bool either_way) {
    const auto anchor = [&](const std::string& name) { return field.find_anchor(name)->rest; };
    const pose parked = anchor("shelter" + std::to_string(shelter));
    const vec3 junction = anchor("taxi" + std::to_string(shelter)).position;
    // With `either_way`, a junction 40 from `take_off` and 60 from `runway_start` gets the latter;
    // a tie keeps `take_off`.
    vec3 end = anchor("take_off").position;
    if (const vec3 other_end = anchor("runway_start").position;
        either_way && glm::distance(junction, other_end) > glm::distance(junction, end))
        end = other_end;

    const vec3 out = direction_of(junction - parked.position), run = direction_of(end - junction);
    taxi_take_off_poses = {{parked.position, look_rotation(out)},
                           {parked.position + out * 1.5f, look_rotation(out)},
                           {junction, look_rotation(run)},
                           {end, look_rotation(run)}};
    take_off_point = end + run * 16.f + axis::up * 8.f;
    taxi_to_shelter_poses = {
        {junction + run * 1.5f, look_rotation(-run)}, {junction, look_rotation(-out)}, parked};
}

} // namespace vx
