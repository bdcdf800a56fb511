#include "core/objects/chkcollide.h"

#include <algorithm>
#include <cmath>

#include "core/damage_records.h"
#include "core/objects/health.h"
#include "engine/space/geometry.h"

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
    const pose at = box.self().world_pose();
    const vec3 local = glm::conjugate(at.rotation) * (point - at.position) / scale;
    const vec3 half = box.local_half_size();
    return glm::clamp(local, -half, half) - local;
}

} // namespace

bool IsColliding(vec3 center, const collider& box, float radius) {
    if (!(radius > 0) || !std::isfinite(radius))
        return false;
    const vec3 scale = box.self().scale();
    const float most = largest(scale);
    if (!finite(scale) || most <= 0)
        return false;
    const vec3 gap = outside(center, box, scale);
    return glm::dot(gap, gap) <= (radius / most) * (radius / most);
}

float realdistance(vec3 point, const collider& box) {
    const vec3 scale = box.self().scale();
    return glm::length(outside(point, box, scale)) * largest(scale);
}

box oriented_box(const collider& box) {
    const pose at = box.self().world_pose();
    return {at.position, box.local_half_size() * glm::abs(box.self().scale()), at.rotation};
}

bool AreBoxesColliding(const collider& a, const collider& b) {
    const auto safe = [](const collider& box) {
        const vec3 scale = box.self().scale();
        return finite(scale) && scale.x != 0 && scale.y != 0 && scale.z != 0;
    };
    return safe(a) && safe(b) && AreBoxesColliding(oriented_box(a), oriented_box(b));
}

bool AreBoxesColliding(const box& a, const box& b) {
    // Seen from one box, the other is apart on a face axis when its upright hull is.
    const auto apart_on_faces_of = [](const box& own, const box& other) {
        const quat back = glm::conjugate(own.rotation);
        const vec3 gap = glm::abs(back * (other.center - own.center)) - own.half_size -
                         upright_half_size({{}, other.half_size, back * other.rotation});
        return gap.x > 0 || gap.y > 0 || gap.z > 0;
    };
    return !apart_on_faces_of(a, b) && !apart_on_faces_of(b, a);
}

bool chk_ability_can_shoot(const strct_detect_unit& detects, const strct_obj_base& target,
                           stealth_sight sees) {
    if (target.myhealth->current_health <= 0 || !target.engageable || target.self().doomed())
        return false;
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

float set_new_health(float health, float oldmaxhealth, float newmaxhealth) {
    const float share = health / oldmaxhealth;
    return oldmaxhealth > 0 && newmaxhealth > 0 && std::isfinite(share) ? share * newmaxhealth : newmaxhealth;
}

} // namespace vx::chkcollide
