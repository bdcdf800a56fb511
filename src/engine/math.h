// Vectors, rotations, colours and time. Y is up, +z forward and +x right; angles are in degrees.
#pragma once

#include <chrono>
#include <cstdint>

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

namespace vx {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

using seconds = std::chrono::duration<float>;
using namespace std::chrono_literals;

// Red, green, blue and alpha from 0 to 1, in sRGB.
using color = glm::vec4;
constexpr color rgb(std::uint32_t hex, float alpha = 1) {
    return {float(hex >> 16 & 255) / 255, float(hex >> 8 & 255) / 255, float(hex & 255) / 255, alpha};
}

namespace axis {
inline constexpr vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
}
inline constexpr quat no_rotation{1, 0, 0, 0};

// A place and a heading.
struct pose {
    vec3 position{};
    quat rotation = no_rotation;

    vec3 forward() const { return rotation * axis::forward; }
    vec3 point(vec3 local) const { return position + rotation * local; }
    pose operator*(const pose& local) const { return {point(local.position), rotation * local.rotation}; }
};

struct ray {
    vec3 origin{};
    vec3 direction = axis::forward; // unit length

    vec3 at(float distance) const { return origin + direction * distance; }
};

// A box that can be turned.
struct box {
    vec3 center{};
    vec3 half_size{};
    quat rotation = no_rotation;

    vec3 closest_point(vec3 to) const;
    float distance(vec3 to) const { return glm::distance(closest_point(to), to); }
};

inline vec3 flat(vec3 v) {
    return {v.x, 0, v.z};
}
inline float flat_distance(vec3 a, vec3 b) {
    return glm::length(flat(a - b));
}
// The unit vector along `v`, or zero when `v` has no length.
vec3 direction_of(vec3 v);
vec3 move_towards(vec3 from, vec3 to, float max_distance);
float move_towards(float from, float to, float max_change);
// The share of the remaining way to cover in `dt` when easing at `rate` a second, at any frame rate.
float ease_share(float rate, float dt);

// Unit length; the all-zero quaternion, and one that is not finite, give the identity.
quat normalized(quat q);
quat angle_axis(float degrees, vec3 unit_axis);
// Positive pitch lowers the nose and positive yaw turns right. Roll applies first, yaw last.
quat euler(float pitch, float yaw, float roll);
vec3 euler_angles(quat q); // pitch, yaw, roll, each within -180..180
// Turns +z to `forward`; the identity when that has no length.
quat look_rotation(vec3 forward, vec3 up = axis::up);
quat rotate_towards(quat from, quat to, float max_degrees);
float angle_between(quat a, quat b);
float angle_between(vec3 a, vec3 b);
float yaw_of(vec3 direction);
// The shortest signed turn between two headings.
float angle_delta(float from, float to);

mat4 to_matrix(const pose& p, vec3 scale = vec3(1));

} // namespace vx
