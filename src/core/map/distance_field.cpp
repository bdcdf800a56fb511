/*
 * Draws strokes into a grid of signed distances and finds the way out of the shape they form.
 * Adding and cutting share one routine and differ only in sign: adding keeps the smaller distance,
 * cutting the greater. The order of calls counts, since a cut removes only what was added before
 * it.
 */
#include "core/map/distance_field.h"

#include <algorithm>

namespace vx {

distance_field::distance_field(map_bounds covered)
    : low(covered.low), samples(glm::ivec2(covered.size() / spacing) + 1),
      distances(samples.x * samples.y, far) {}

void distance_field::add(const stroke& shape) {
    stamp(shape, 1);
}

void distance_field::cut(const stroke& shape) {
    stamp(shape, -1);
}

void distance_field::stamp(const stroke& shape, float sign) {
    // Two points or more start at 1 and go pair by pair. A single point starts at 0 and is paired
    // with itself, and an empty stroke does nothing.
    for (std::size_t i = shape.size() > 1; i < shape.size(); ++i) {
        const vec3 from = shape[i > 0 ? i - 1 : 0], to = shape[i];
        const vec2 along = vec2(to - from) / std::max(glm::dot(vec2(to - from), vec2(to - from)), 1e-6f);
        // Samples further off than this would read `far` or more, and so could not change.
        const float reach = std::max(from.z, to.z) + far;
        const auto first = glm::max(glm::ivec2((vec2(glm::min(from, to)) - reach - low) / spacing), 0);
        const auto last =
            glm::min(glm::ivec2((vec2(glm::max(from, to)) + reach - low) / spacing), samples - 1);
        for (int z = first.y; z <= last.y; ++z)
            for (int x = first.x; x <= last.x; ++x) {
                const vec2 point = low + vec2(x, z) * spacing;
                const vec3 nearest =
                    glm::mix(from, to, std::clamp(glm::dot(point - vec2(from), along), 0.f, 1.f));
                const float distance = std::max(glm::distance(point, vec2(nearest)) - nearest.z, -far);
                float& held = distances[z * samples.x + x];
                // Cutting with a distance of -4 where -10 is held gives -min(10, -4) = 4, which is
                // outside.
                held = sign * std::min(sign * held, distance);
            }
    }
}

vec2 distance_field::outwards(vec2 point, float reach) const {
    const vec2 east(reach, 0), north(0, reach);
    const vec2 slope(at(point + east) - at(point - east), at(point + north) - at(point - north));
    return slope == vec2(0) ? slope : glm::normalize(slope);
}

} // namespace vx
