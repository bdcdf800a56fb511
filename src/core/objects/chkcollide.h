// Range, overlap and targeting tests. A match object's box is centred on the object.
#pragma once

#include "engine/space/collider.h"

namespace vx {

class strct_obj_base;
struct strct_detect_unit;

// The kinds of stealthy target that a weapon sees through. Nothing sees a stealthy helicopter.
struct stealth_sight {
    bool missile = false, dron = false, airplane = false;
};

namespace chkcollide {

// Whether the sphere reaches the box. A radius of 0 reaches nothing.
bool IsColliding(vec3 center, const collider& box, float radius);
// Tests the six face axes only, so boxes that are apart only edge to edge count as overlapping.
bool AreBoxesColliding(const box& a, const box& b);

// Whether a weapon with this detection may engage the target as it is now.
bool chk_ability_can_shoot(const strct_detect_unit& detects, const strct_obj_base& target,
                           stealth_sight sees = {});

// Keeps the share of health when the maximum changes.
float set_new_health(float health, float oldmaxhealth, float newmaxhealth);

} // namespace chkcollide
} // namespace vx
