#include "desktop/render/sun_frame.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/world.h"

namespace vx {
namespace {

// Aircraft this far towards the sun still shade the ground.
constexpr float caster_reach = 120;

// The ground in sight, and the air just above it where roofs are.
std::vector<vec3> ground_in_sight(const scene_view& view) {
    const float height = std::max(view.eye.position.y, 1.f);
    const float limit = std::max(90.f, height * 4);
    std::vector<vec3> points;
    for (const vec2 corner : {vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(1, 1)}) {
        const ray sight = view.ray_through(corner);
        for (const float level : {-1.f, 9.f}) {
            const float drop = std::max(sight.origin.y - level, 0.f);
            points.push_back(sight.at(std::min(limit, drop / std::max(-sight.direction.y, 1e-3f))));
        }
    }
    return points;
}

// A model viewer has no ground: its few models are all that there is to shade.
std::vector<vec3> models_in_sight(const scene_view& view) {
    std::vector<vec3> points;
    view.world.each<model_view>([&](const model_view& each) {
        if (!(each.cameras & view.lens.sees) || !each.self().active())
            return;
        const box& body = each.model().bounds;
        const vec3 center = each.self().world_pose().point(body.center * each.self().scale());
        const float reach = glm::length(body.half_size * each.self().scale()) * 1.2f;
        if (view.volume.touches(center, reach))
            for (int corner = 0; corner < 8; ++corner)
                points.push_back(center +
                                 reach * (2.f * vec3(corner & 1, corner >> 1 & 1, corner >> 2) - 1.f));
    });
    return points;
}

} // namespace

mat4 frame_for_sun(const scene_view& view, int texels) {
    auto points = view.lens.sees == seen_by::viewer ? models_in_sight(view) : std::vector<vec3>();
    if (points.empty())
        points = ground_in_sight(view);

    const quat to_sun_axes = glm::conjugate(look_rotation(-view.air.to_sun, axis::forward));
    vec3 low(1e9f), high(-1e9f);
    for (const vec3 point : points) {
        low = glm::min(low, to_sun_axes * point);
        high = glm::max(high, to_sun_axes * point);
    }

    // Sizes go in steps and the middle moves by whole texels, or edges would crawl as the camera moves.
    const vec2 wanted = glm::max(vec2(high - low) * 0.53f, 0.5f);
    const vec2 half = glm::exp2(glm::ceil(glm::log2(wanted) * 6.f) / 6.f);
    const vec2 texel = half * 2.f / float(texels);
    const vec2 middle = glm::round(vec2(low + high) / 2.f / texel) * texel;
    return glm::orthoLH_NO(middle.x - half.x, middle.x + half.x, middle.y - half.y, middle.y + half.y,
                           low.z - caster_reach, high.z + 20) *
           to_matrix({{}, to_sun_axes});
}

} // namespace vx
