/*
 * Finds the main camera and carries points between the world and the picture. `screen_ray` and
 * `to_screen` both work through `projection_matrix`, so either kind of projection serves them.
 */
#include "engine/graphics/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/world.h"

namespace vx {

camera* camera::main(vx::world& in) {
    camera* newest = nullptr;
    in.each<camera>([&](camera& each) {
        if (each.is_main && each.enabled && each.self().active())
            newest = &each;
    });
    return newest;
}

mat4 camera::view_matrix() const {
    const pose at = self().drawn_pose();
    // The inverse of the camera's pose: with the camera unturned at (0, 0, -10), the world's
    // origin lands at (0, 0, 10).
    const quat back = glm::conjugate(at.rotation);
    return to_matrix({back * -at.position, back});
}

mat4 camera::projection_matrix() const {
    const float aspect = viewport.x / viewport.y, half = orthographic_height / 2;
    if (half > 0)
        return glm::orthoLH_NO(-half * aspect, half * aspect, -half, half, near_plane, far_plane);
    return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect, near_plane, far_plane);
}

ray camera::screen_ray(vec2 point) const {
    const pose at = self().world_pose();
    const mat4 lens = projection_matrix();
    // Dividing by the lens's scales undoes the projection; y flips because screen points count
    // downwards.
    const vec2 across{(point.x / viewport.x * 2 - 1) / lens[0].x, (1 - point.y / viewport.y * 2) / lens[1].y};
    if (orthographic_height > 0)
        return {at.point(vec3(across, 0)), at.forward()};
    return {at.position, at.rotation * glm::normalize(vec3(across, 1))};
}

vec3 camera::to_screen(vec3 point) const {
    const pose at = self().world_pose();
    const vec3 seen = glm::conjugate(at.rotation) * (point - at.position);
    const vec4 clip = projection_matrix() * vec4(seen, 1);
    // In perspective, w is 0 for a point level with the camera, and dividing by it must be
    // avoided.
    const float w = clip.w == 0 ? 1e-6f : clip.w;
    return {(clip.x / w + 1) / 2 * viewport.x, (1 - clip.y / w) / 2 * viewport.y, seen.z};
}

} // namespace vx
