// Range, overlap and targeting tests. The rules take a match object's box as centred on its object, whatever
// offset its collider has, with the collider's size scaled by the object's scale in the world.
#pragma once

#include <array>

#include "engine/handle.h"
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
// Tests the six face axes only, so boxes that are apart only edge to edge count as overlapping. Touching
// counts as overlapping.
bool AreBoxesColliding(const box& a, const box& b);
// False unless both objects' scales are finite and nowhere 0; then `OBBOverlapSafe`.
bool AreBoxesColliding(const collider& a, const collider& b);
bool OBBOverlapSafe(const collider& a, const collider& b);

// A box's right, up and forward directions.
using box_axes = std::array<vec3, 3>;
// Whether the boxes overlap on each of the first box's three axes; `d` runs from the first box's centre to
// the second's.
bool AxisOverlap(const box_axes& a_axes, vec3 a_half, const box_axes& b_axes, vec3 b_half, vec3 d);
// Whether they overlap along `axis`.
bool Proj(vec3 axis, const box_axes& a_axes, vec3 a_half, const box_axes& b_axes, vec3 b_half, vec3 d);
// The unit vector, or zero when it is too short to have a direction or is not finite.
vec3 SafeAxis(vec3 v);
// Present, with a finite scale in the world that is nowhere 0.
bool IsTransformSafe(const object* transform);
bool IsFinite(float value);
vec3 Abs(vec3 v);

// The complete separating-axis test, on the fifteen axes: each box is given by its matrix into the world and
// its centre and half sizes in its own space. Nothing in the rules uses it; the rules' test is the one above.
bool SATTest(const mat4& a_to_world, vec3 a_center, vec3 a_half, const mat4& b_to_world, vec3 b_center,
             vec3 b_half);
// How far a box with these half sizes along these axes reaches along `axis`.
float GetProjectionRadius(vec3 half, const box_axes& axes, vec3 axis);

// The boundary belongs to the sphere.
bool IsPointInSphere(vec3 point, vec3 center, float radius);
bool IsPointInBothSpheres(vec3 point, vec3 first_center, float first_radius, vec3 second_center,
                          float second_radius);

// Whether a weapon with this detection may engage the target as it is now.
bool chk_ability_can_shoot(const strct_detect_unit& detects, const strct_obj_base& target,
                           stealth_sight sees = {});

// Keeps the share of health when the maximum changes.
float set_new_health(float health, float oldmaxhealth, float newmaxhealth);

} // namespace chkcollide

namespace chknull {

// An absent reference, or an object or component that has gone.
template <class T>
bool IsNull(const handle<T>& x) {
    return !x;
}
template <class T>
bool IsNull(const T* x) {
    return x == nullptr;
}

} // namespace chknull

namespace chkray {

// Whether the pointer (the mouse, or the first finger) lies over an on-screen control, so that a tap there is
// not one on the world. The camera's drag surface, "pointer", lets taps through to the world.
bool chkrayavaible(const world& in);

} // namespace chkray
} // namespace vx
