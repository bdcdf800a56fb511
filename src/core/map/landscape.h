// The lie of the land of one map. A file describes one half or one quarter of it, and the rest follows by
// symmetry, so that no start is better than another. Points are (x, z).
#pragma once

#include "core/map/distance_field.h"
#include "core/map/map_mood.h"

namespace vx {

struct landscape {
    // Land goes on this far beyond the area, which is further than the camera sees.
    static constexpr float surround = 84;
    // Just under the land, so that ships at y = 0 sit in the water.
    static constexpr float sea_level = -0.2f;

    struct farm {
        vec2 center, size;
        float yaw;
    };

    // Throws content_error.
    landscape(const data_node& file, map_bounds area);

    // The sea bed is below 0, and the hills above.
    float height_at(vec2 point) const;
    // Negative on land.
    float depth_at(vec2 point) const;
    // The distinct images of a point, itself first.
    std::vector<vec2> images_of(vec2 point) const;

    map_bounds area, whole;
    // Each multiplies a point into one of its images, in the order of the player slots.
    std::vector<vec2> flips;
    distance_field sea, hills;

    // These are looks alone.
    std::vector<stroke> woods, roads;
    std::vector<farm> farms;
    map_mood mood;
};

} // namespace vx
