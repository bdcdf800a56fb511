// Tests a ground unit's destination, and finds another one nearby when it is out of reach or taken.
#pragma once

#include <vector>

#include "engine/navigation/navigation.h"
#include "engine/random.h"
#include "engine/space/space.h"

namespace vx {

class safe_destination {
public:
    // Copies of a unit that share the seed choose the same replacements.
    safe_destination(const nav_agent& agent, std::uint64_t seed);

    bool CheckPathExists(vec3 start, vec3 destination) const;
    // Writes what it finds to the log.
    bool debug_mode = false;
    // Whether another vehicle, ship or wreck stands near the point.
    bool check_pos_obstacle(vec3 point);
    // Tries random points in ever wider circles; failing that, the nearest point of the mesh, free or not.
    vec3 FindSafePositionNearDestination(vec3 destination, float maxSampleRadius, int maxAttempts);

private:
    const nav_agent& agent;
    handle<navigation> ways;
    random_source random;
    std::vector<contact> found;
};

} // namespace vx
