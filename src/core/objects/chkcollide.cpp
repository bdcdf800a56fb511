#include "core/objects/chkcollide.h"

#include <cmath>

#include "core/damage_records.h"
#include "core/objects/health.h"
#include "engine/space/geometry.h"

namespace vx::chkcollide {

bool IsColliding(vec3 center, const collider& box, float radius) {
    return radius > 0 && std::isfinite(radius) && box.distance(center) <= radius;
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
