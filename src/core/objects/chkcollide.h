// Range, overlap and targeting tests. The rules take a match object's box as centred on its object, whatever
// offset its collider has, with the collider's size scaled by the object's scale in the world.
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

// Whether the sphere reaches the box. A radius of 0 reaches nothing. The radius is carried into the box's
// own space by its largest scale, so on a box scaled unevenly it reaches less far along the shorter axes.
bool IsColliding(vec3 center, const collider& box, float radius);
// From the point to the box, 0 inside, by the same largest scale.
float realdistance(vec3 point, const collider& box);
// The box as the rules see it: on its object's position and rotation, its size scaled by the object's.
box oriented_box(const collider& box);
// Tests the six face axes only, so boxes that are apart only edge to edge count as overlapping.
bool AreBoxesColliding(const box& a, const box& b);
// False unless both objects' scales are finite and nowhere 0.
bool AreBoxesColliding(const collider& a, const collider& b);

// Whether a weapon with this detection may engage the target as it is now.
bool chk_ability_can_shoot(const strct_detect_unit& detects, const strct_obj_base& target,
                           stealth_sight sees = {});

// Keeps the share of health when the maximum changes.
float set_new_health(float health, float oldmaxhealth, float newmaxhealth);

} // namespace chkcollide
} // namespace vx
