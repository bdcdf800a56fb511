/*
 * Works out once what the passes share about a picture: its matrices, clip volume, eye axes, time
 * and sea. The initialisers build on each other, from projection to to_clip to volume, so the
 * order of the members in the header must stay.
 */
#include "desktop/render/scene_view.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/world.h"

namespace vx {
namespace {

// Keeps the vertical scale and fits the horizontal one to the picture: a scale of 1.6 at 1600 by
// 900 gives 1.6 * 900 / 1600 = 0.9.
mat4 with_shape(mat4 projection, glm::ivec2 size) {
    projection[0].x = projection[1].y * float(size.y) / float(size.x);
    return projection;
}

} // namespace

frustum::frustum(const mat4& to_clip) {
    const mat4 rows = glm::transpose(to_clip);
    for (int i = 0; i < 6; ++i) {
        // Clip space holds -w <= x, y, z <= w, so the last row plus or minus another gives a plane
        // facing inwards.
        const vec4 plane = rows[3] + (i % 2 ? -rows[i / 2] : rows[i / 2]);
        // With a normal of length 1, the dot product in `touches` is a distance that compares with
        // the radius.
        planes[i] = plane / glm::length(vec3(plane));
    }
}

bool frustum::touches(vec3 center, float radius) const {
    return std::all_of(planes.begin(), planes.end(),
                       [&](const vec4& plane) { return glm::dot(vec3(plane), center) + plane.w >= -radius; });
}

scene_view::scene_view(const camera& lens, glm::ivec2 size, const environment& air, render_figures& figures)
    : lens(lens), air(air), figures(figures), world(lens.world()), size(size), eye(lens.self().drawn_pose()),
      right(eye.rotation * axis::right), up(eye.rotation * axis::up), flat_lens(lens.orthographic_height > 0),
      projection(with_shape(lens.projection_matrix(), size)), to_clip(projection * lens.view_matrix()),
      volume(to_clip),
      // Every scrolling texture comes full circle in this time, and a float stays precise.
      time(float(std::fmod(world.clock().real_time(), 1000.))) {
    if (lens.sees & (seen_by::main | seen_by::minimap))
        world.each<water_view>([&](const water_view& each) {
            if (each.enabled && each.self().active())
                sea = &each;
        });
}

ray scene_view::ray_through(vec2 point) const {
    const vec2 across = point / vec2(projection[0].x, projection[1].y);
    if (flat_lens)
        return {eye.point(vec3(across, 0)), eye.forward()};
    return {eye.position, eye.rotation * glm::normalize(vec3(across, 1))};
}

} // namespace vx
