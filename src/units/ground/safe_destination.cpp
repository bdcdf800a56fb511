/*
 * Checks a destination against the navigation mesh and the vehicles around it, and searches for a
 * substitute. Both tests use the agent's own area and radius, and the search reuses the obstacle
 * test on each point it draws. The generator moves on with each draw, so copies agree only if they
 * make the same calls in the same order.
 */
#include "units/ground/safe_destination.h"

#include <algorithm>

#include "core/objects/uniq_id.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {

safe_destination::safe_destination(const nav_agent& agent, std::uint64_t seed)
    : agent(agent), ways(agent.world().find<navigation>()), random(seed) {}

bool safe_destination::CheckPathExists(vec3 start, vec3 destination) const {
    // A partial path counts as none, and so does a world without navigation.
    const path_status found = ways ? ways->check_path(start, destination, agent.area) : path_status::none;
    if (debug_mode)
        log_info(agent.world(), found == path_status::complete  ? "complete path exists"
                                : found == path_status::partial ? "only partial path exists"
                                                                : "no path exists");
    return found == path_status::complete;
}

bool safe_destination::check_pos_obstacle(vec3 point) {
    constexpr layer_mask vehicles = layer::of_kind(unit_type::ground_unit) | layer::of_kind(unit_type::navy);
    agent.world().space().overlap_sphere(point, agent.radius + 2, vehicles, found);
    // The unit's own shape may be in the sphere and must not block its goal.
    return std::ranges::any_of(found,
                               [&](const contact& each) { return &each.shape->self() != &agent.self(); });
}

vec3 safe_destination::FindSafePositionNearDestination(vec3 destination, float maxSampleRadius,
                                                       int maxAttempts) {
    if (!ways || (ways->nearest_point(destination, 0.1f, agent.area) && !check_pos_obstacle(destination)))
        return destination;
    for (int i = 0; i < maxAttempts; ++i) {
        // From 1 to 150 in 30 attempts, the radius is 1 at first, 75.5 at attempt 15 and about 145
        // at the last.
        const float radius = glm::mix(1.f, maxSampleRadius, float(i) / float(maxAttempts));
        const auto point =
            ways->nearest_point(destination + flat(random.in_unit_sphere()) * radius, radius, agent.area);
        if (point && !check_pos_obstacle(*point))
            return *point;
    }
    return ways->nearest_point(destination, maxSampleRadius, agent.area).value_or(destination);
}

} // namespace vx
