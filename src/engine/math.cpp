/*
 * Small geometry helpers over glm, with angles in degrees, y up and z forward. A zero vector or
 * quaternion gives a fixed answer instead of NaN: direction_of returns zero, and normalized and
 * look_rotation return no_rotation.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace vx {

// Clamps the point in the box's own frame, so one inside comes back as it is.
vec3 box::closest_point(vec3 to) const {
    const vec3 inside = glm::clamp(glm::conjugate(rotation) * (to - center), -half_size, half_size);
    return center + rotation * inside;
}

vec3 direction_of(vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : vec3(0);
}

vec3 move_towards(vec3 from, vec3 to, float max_distance) {
    const float distance = glm::distance(from, to);
    return distance <= max_distance || distance == 0 ? to : from + (to - from) * (max_distance / distance);
}

float move_towards(float from, float to, float max_change) {
    return std::abs(to - from) <= max_change ? to : from + std::copysign(max_change, to - from);
}

// The share of a gap to close, whatever the frame rate: two steps of dt / 2 leave just as much as
// one of dt.
float ease_share(float rate, float dt) {
    return 1 - std::exp(-rate * dt);
}

quat normalized(quat q) {
    const float squared = glm::dot(q, q);
    if (std::abs(squared - 1) < 1e-6f)
        return q;
    return std::isfinite(squared) && squared > 1e-12f ? q / std::sqrt(squared) : no_rotation;
}

quat angle_axis(float degrees, vec3 unit_axis) {
    return glm::angleAxis(glm::radians(degrees), unit_axis);
}

// The rightmost acts first: roll, then pitch, then yaw. euler_angles takes a rotation apart in the
// same order.
quat euler(float pitch, float yaw, float roll) {
    return angle_axis(yaw, axis::up) * angle_axis(pitch, axis::right) * angle_axis(roll, axis::forward);
}

vec3 euler_angles(quat q) {
    const glm::mat3 axes = glm::mat3_cast(normalized(q));
    // Rounding can carry the value just past 1, where asin gives NaN.
    const float pitch = std::asin(std::clamp(-axes[2].y, -1.f, 1.f));
    // Pointing straight up or down, yaw and roll are the same turn.
    if (std::abs(axes[2].y) > 0.99999f)
        return glm::degrees(vec3(pitch, std::atan2(-axes[0].z, axes[0].x), 0));
    return glm::degrees(vec3(pitch, std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y)));
}

quat look_rotation(vec3 forward, vec3 up) {
    forward = direction_of(forward);
    if (forward == vec3(0))
        return no_rotation;
    vec3 right = direction_of(glm::cross(up, forward));
    // Forward lies along up, so the side comes from an axis that is surely not parallel to it.
    if (right == vec3(0))
        right = direction_of(glm::cross(forward, std::abs(forward.z) < 0.9f ? axis::forward : axis::up));
    return normalized(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

quat rotate_towards(quat from, quat to, float max_degrees) {
    const float angle = angle_between(from, to);
    return angle <= max_degrees || angle == 0 ? to : normalized(glm::slerp(from, to, max_degrees / angle));
}

// q and -q are the same turn; the absolute value picks the shorter way, from 0 to 180.
float angle_between(quat a, quat b) {
    const quat turn = glm::conjugate(a) * b;
    return glm::degrees(2 * std::atan2(glm::length(vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

float angle_between(vec3 a, vec3 b) {
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float yaw_of(vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Takes the short way round: from 350 to 10 is 20, not -340.
float angle_delta(float from, float to) {
    return std::remainder(to - from, 360.f);
}

// Scales along the pose's own axes, before the rotation.
mat4 to_matrix(const pose& p, vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(p.rotation);
    return {vec4(axes[0] * scale.x, 0), vec4(axes[1] * scale.y, 0), vec4(axes[2] * scale.z, 0),
            vec4(p.position, 1)};
}

} // namespace vx
