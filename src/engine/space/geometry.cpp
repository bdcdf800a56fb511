/*
 * Exact tests on turned boxes and on spheres, whose radius is the x half size. The distance and
 * ray tests first bring the point or ray into the box's own frame, where its sides lie along the
 * axes.
 */
#include "engine/space/geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace vx {

bool boxes_overlap(const box& a, const box& b) {
    const glm::mat3 a_axes = glm::mat3_cast(a.rotation), b_axes = glm::mat3_cast(b.rotation);
    const auto separates = [&](vec3 line) {
        // Two convex boxes are apart only if some line separates their shadows; the 3 + 3 face
        // normals and 9 edge pairs suffice. Parallel edges give a line near zero, which the margin
        // keeps from counting as a gap.
        const float reach =
            glm::dot(glm::abs(line * a_axes), a.half_size) + glm::dot(glm::abs(line * b_axes), b.half_size);
        return std::abs(glm::dot(b.center - a.center, line)) > reach + 1e-5f;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(a_axes[i]) || separates(b_axes[i]))
            return false;
        for (int k = 0; k < 3; ++k)
            if (separates(glm::cross(a_axes[i], b_axes[k])))
                return false;
    }
    return true;
}

float distance_to_shape(const box& shape, bool round, vec3 to) {
    if (round)
        return std::max(0.f, glm::distance(shape.center, to) - shape.half_size.x);
    // With half sizes of 1, a local point (3, 0, 0) gives (2, -1, -1); clamping leaves a distance
    // of 2.
    const vec3 outside = glm::abs(glm::conjugate(shape.rotation) * (to - shape.center)) - shape.half_size;
    return glm::length(glm::max(outside, 0.f));
}

std::optional<float> ray_entry(const ray& along, const box& shape, bool round) {
    const quat back = glm::conjugate(shape.rotation);
    const vec3 from = back * (along.origin - shape.center), heading = back * along.direction;
    float enter = -INFINITY, leave = INFINITY;
    if (round) {
        // Needs a direction of unit length. For radius 2 and a centre 5 straight ahead, nearest is
        // 5, the squared half chord 4 and the entry 3.
        const float nearest = -glm::dot(from, heading);
        const float half_chord =
            shape.half_size.x * shape.half_size.x - (glm::dot(from, from) - nearest * nearest);
        if (half_chord < 0)
            return std::nullopt;
        enter = nearest - std::sqrt(half_chord);
    } else {
        for (int i = 0; i < 3; ++i) {
            // Parallel to these two faces: dividing would blow up, and only a start between them
            // can still hit.
            if (std::abs(heading[i]) < 1e-8f) {
                if (std::abs(from[i]) > shape.half_size[i])
                    return std::nullopt;
                continue;
            }
            const float one = (-shape.half_size[i] - from[i]) / heading[i];
            const float other = (shape.half_size[i] - from[i]) / heading[i];
            enter = std::max(enter, std::min(one, other));
            leave = std::min(leave, std::max(one, other));
        }
    }
    // A start inside gives a negative entry and so no hit. For a sphere, `leave` stays infinite.
    return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

vec3 upright_half_size(const box& shape) {
    const glm::mat3 axes = glm::mat3_cast(shape.rotation);
    return glm::abs(axes[0]) * shape.half_size.x + glm::abs(axes[1]) * shape.half_size.y +
           glm::abs(axes[2]) * shape.half_size.z;
}

} // namespace vx
