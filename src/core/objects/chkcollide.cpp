/*
 * Answers geometric questions about spheres and oriented boxes, and decides whether a weapon may
 * engage a target. Sphere and distance tests move the point into the box's own space and clamp it
 * there. Box tests reduce each collider to a centre, half sizes and a rotation, then look for a
 * face axis on which the two are apart. All the functions are stateless and read the objects'
 * poses as they are at the call.
 */
#include "core/objects/chkcollide.h"

#include <algorithm>
#include <cmath>

#include "core/damage_records.h"
#include "core/objects/health.h"
#include "engine/space/geometry.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace vx::chkcollide {

namespace {

bool finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float largest(vec3 v) {
    return std::max({v.x, v.y, v.z});
}

// The point in the box's own space, and how far it lies outside the box there.
vec3 outside(vec3 point, const collider& box, vec3 scale) {
    // Undoes position, rotation and scale in the reverse of the order in which they place the box;
    // the conjugate is the inverse of a unit rotation. The scale must be nowhere 0, since it
    // divides.
    const pose at = box.self().world_pose();
    const vec3 local = glm::conjugate(at.rotation) * (point - at.position) / scale;
    const vec3 half = box.local_half_size();
    return glm::clamp(local, -half, half) - local;
}

} // namespace

bool IsColliding(vec3 center, const collider& box, float radius) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0) || !std::isfinite(radius))
        return false;
    const vec3 scale = box.self().scale();
    const float most = largest(scale);
    if (!finite(scale) || most <= 0)
        return false;
    const vec3 gap = outside(center, box, scale);
    // Comparing squares saves a root. With a scale of (2, 1, 1) a radius of 4 becomes 2 in the
    // box's space, which is 4 world units along x but only 2 along y.
    return glm::dot(gap, gap) <= (radius / most) * (radius / most);
}

float realdistance(vec3 point, const collider& box) {
    const vec3 scale = box.self().scale();
    return glm::length(outside(point, box, scale)) * largest(scale);
}

// The absolute value keeps the half sizes positive for a mirrored object, as the projection sums
// need.
box oriented_box(const collider& box) {
    const pose at = box.self().world_pose();
    return {at.position, box.local_half_size() * glm::abs(box.self().scale()), at.rotation};
}

bool AreBoxesColliding(const collider& a, const collider& b) {
    return OBBOverlapSafe(a, b);
}

namespace {

box_axes axes_of(const quat& rotation) {
    return {SafeAxis(rotation * axis::right), SafeAxis(rotation * axis::up),
            SafeAxis(rotation * axis::forward)};
}

// AxisOverlap tries only the first box's axes, so the second call swaps the boxes to cover the
// other three, and turns `d` round to match.
bool overlap(const box& a, const box& b) {
    const box_axes a_axes = axes_of(a.rotation), b_axes = axes_of(b.rotation);
    const vec3 d = b.center - a.center;
    return AxisOverlap(a_axes, a.half_size, b_axes, b.half_size, d) &&
           AxisOverlap(b_axes, b.half_size, a_axes, a.half_size, -d);
}

} // namespace

// The scales are checked first, so the overlap test never runs on a box that is flat or not finite
// in scale.
bool OBBOverlapSafe(const collider& a, const collider& b) {
    return IsTransformSafe(&a.self()) && IsTransformSafe(&b.self()) &&
           overlap(oriented_box(a), oriented_box(b));
}

bool AreBoxesColliding(const box& a, const box& b) {
    return overlap(a, b);
}

// One axis that separates the boxes is enough to end the search.
bool AxisOverlap(const box_axes& a_axes, vec3 a_half, const box_axes& b_axes, vec3 b_half, vec3 d) {
    return std::ranges::all_of(a_axes,
                               [&](vec3 axis) { return Proj(axis, a_axes, a_half, b_axes, b_half, d); });
}

// Boxes reaching 2 and 3 along the axis overlap while their centres are at most 5 apart on it. A
// zero axis compares 0 with 0 and so never separates anything.
bool Proj(vec3 axis, const box_axes& a_axes, vec3 a_half, const box_axes& b_axes, vec3 b_half, vec3 d) {
    return std::abs(glm::dot(d, axis)) <=
           GetProjectionRadius(a_half, a_axes, axis) + GetProjectionRadius(b_half, b_axes, axis);
}

// The limit applies to the squared length, so vectors shorter than 0.0001 become zero.
vec3 SafeAxis(vec3 v) {
    const float squared = glm::dot(v, v);
    return squared < 1e-8f || !IsFinite(squared) ? vec3(0) : v / std::sqrt(squared);
}

// Negative scales pass, because oriented_box takes their size without the sign.
bool IsTransformSafe(const object* transform) {
    if (!transform)
        return false;
    const vec3 scale = transform->scale();
    return finite(scale) && scale.x != 0 && scale.y != 0 && scale.z != 0;
}

bool IsFinite(float value) {
    return std::isfinite(value);
}

vec3 Abs(vec3 v) {
    return glm::abs(v);
}

// Adds up what each half edge contributes along `axis`. For halves of (2, 1, 1) and a unit axis
// midway between the first two directions, that is 1.41 + 0.71, about 2.12.
float GetProjectionRadius(vec3 half, const box_axes& axes, vec3 axis) {
    return half.x * std::abs(glm::dot(axes[0], axis)) + half.y * std::abs(glm::dot(axes[1], axis)) +
           half.z * std::abs(glm::dot(axes[2], axis));
}

bool SATTest(const mat4& a_to_world, vec3 a_center, vec3 a_half, const mat4& b_to_world, vec3 b_center,
             vec3 b_half) {
    const auto normalized = [](vec3 v) {
        const float length = glm::length(v);
        return length < 1e-5f ? vec3(0) : v / length;
    };
    const auto axes = [&](const mat4& m) {
        return box_axes{normalized(vec3(m[0])), normalized(vec3(m[1])), normalized(vec3(m[2]))};
    };
    const auto placed = [](const mat4& m, vec3 center) {
        const vec4 at = m * vec4(center, 1);
        return vec3(at) / at.w;
    };
    const box_axes a = axes(a_to_world), b = axes(b_to_world);
    const vec3 t = placed(a_to_world, a_center) - placed(b_to_world, b_center);

    // Three face axes from each box, then the nine cross products of their edges, which fill
    // places 6 to 14.
    std::array<vec3, 15> tested{a[0], a[1], a[2], b[0], b[1], b[2]};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            tested[6 + i * 3 + j] = normalized(glm::cross(a[i], b[j]));
    // Parallel edges have a zero cross product, which gives no direction to test, so such axes are
    // skipped. The boxes overlap when no remaining axis shows a gap.
    return std::ranges::none_of(tested, [&](vec3 axis) {
        return glm::dot(axis, axis) >= 0.001f &&
               std::abs(glm::dot(t, axis)) >
                   GetProjectionRadius(a_half, a, axis) + GetProjectionRadius(b_half, b, axis);
    });
}

bool IsPointInSphere(vec3 point, vec3 center, float radius) {
    return glm::distance(point, center) <= radius;
}

bool IsPointInBothSpheres(vec3 point, vec3 first_center, float first_radius, vec3 second_center,
                          float second_radius) {
    return IsPointInSphere(point, first_center, first_radius) &&
           IsPointInSphere(point, second_center, second_radius);
}

bool chk_ability_can_shoot(const strct_detect_unit& detects, const strct_obj_base& target,
                           stealth_sight sees) {
    // A target that is dead, not engageable or about to be removed is refused whatever its kind.
    // It must have its `myhealth`, which is read without a check.
    if (target.myhealth->current_health <= 0 || !target.engageable || target.self().doomed())
        return false;
    // Stealth makes no difference for buildings, ships and ground units. A stealthy dron needs
    // both `detect_dron` and `sees.dron`.
    const bool plain = !target.uid.stealth_active;
    switch (target.uid.mytype) {
    case unit_type::building:
        return detects.detect_building;
    case unit_type::navy:
        return detects.detect_navy;
    case unit_type::ground_unit:
        return detects.detect_gunit;
    case unit_type::airplane:
        return detects.detect_airplane && (plain || sees.airplane);
    case unit_type::dron:
        return detects.detect_dron && (plain || sees.dron);
    case unit_type::heli:
        return detects.detect_heli && plain;
    case unit_type::missile:
        return detects.detect_missile && (plain || sees.missile);
    }
    return false;
}

// A health of 50 out of 200 becomes 75 out of 300. When the old maximum is not positive or the
// share is not finite, the result is the new maximum, that is, full health.
float set_new_health(float health, float oldmaxhealth, float newmaxhealth) {
    const float share = health / oldmaxhealth;
    return oldmaxhealth > 0 && newmaxhealth > 0 && std::isfinite(share) ? share * newmaxhealth : newmaxhealth;
}

} // namespace vx::chkcollide

namespace vx::chkray {

bool chkrayavaible(const world& in) {
    // With no canvas in the world there is no control to hit, so the answer is false.
    auto* screen = in.find_service<ui::canvas>();
    if (!screen)
        return false;
    const ui::widget* hit = screen->blocker_at(screen->input().position());
    return hit && !hit->lets_taps_through;
}

} // namespace vx::chkray
