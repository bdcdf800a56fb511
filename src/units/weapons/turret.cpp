/*
 * Turns a weapon's base and barrel towards a target, a share of the gap each step, and back again
 * when there is none. The constructor finds the parts and the muzzle's drawn direction; aiming and
 * resting change two angles counted from that direction, and a separate step writes them to the
 * model.
 */
#include "units/weapons/turret.h"

#include <algorithm>
#include <cmath>

#include "engine/data/data_node.h"

namespace vx {
namespace {

// Both angles lie within -180..180, so one turn is enough to wrap their difference.
float wrapped(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees < -180 ? degrees + 360 : degrees;
}

// Moves `angle` towards `goal`, and gives how far off it still is.
float turn(float& angle, float goal, float rate) {
    // The share is capped at 1, so a high rate lands on the goal instead of passing it. The gap
    // goes the short way round: from 170 to -170 it is -340, which wraps to 20.
    const float off = wrapped(goal - angle), share = std::min(1.f, rate * step_time);
    angle = wrapped(angle + off * share);
    return std::abs(off) * (1 - share);
}

} // namespace

turret::definition::definition(const data_node& data, definition usual) : definition(usual) {
    speed_rot = data["speed_rot"].number(speed_rot);
    speed_rot_up = data["speed_rot_up"].number(speed_rot_up);
    angle_rot = data["angle_rot"].number(angle_rot);
    angle_rot_up = data["angle_rot_up"].number(angle_rot_up);
    if (data["elevation"])
        elevation = data["elevation"].number();
}

turret::turret(const definition& rules, model_view& view, const std::string& prefix)
    : rules(rules), base(view.part(prefix + "_turret")), barrel(view.part(prefix + "_barrel")) {
    if (const int last = std::max(base, barrel); last >= 0)
        pivot = view.model().parts[last].pivot;
    if (const auto* muzzle = view.model().find_anchor(prefix + "_muzzle0")) {
        const vec3 angles = euler_angles(muzzle->rest.rotation);
        rest_yaw = angles.y;
        rest_pitch = -angles.x;
    }
}

void turret::aim_at(const pose& owner, vec3 target) {
    // Taken into the owner's frame, so that its heading drops out of both angles.
    const vec3 to = glm::conjugate(owner.rotation) * (target - owner.position) - pivot;
    if (base >= 0)
        on_front = turn(yaw, wrapped(yaw_of(to) - rest_yaw), rules.speed_rot) < rules.angle_rot;
    if (barrel >= 0) {
        const float goal =
            rules.elevation ? *rules.elevation : glm::degrees(std::atan2(to.y, glm::length(flat(to))));
        on_up = turn(pitch, goal - rest_pitch, rules.speed_rot_up) < rules.angle_rot_up;
    }
}

void turret::rest() {
    // The sum makes both parts turn in the same step. The snap to exactly 0 is what at_rest()
    // compares with.
    if (turn(yaw, 0, rules.speed_idle) + turn(pitch, 0, rules.speed_idle) < 0.1f)
        yaw = pitch = 0;
}

void turret::pose_model(model_view& view) const {
    view.set_part_rotation(base, angle_axis(yaw, axis::up));
    // The tilting axis is turned by rest_yaw, to stay square to a muzzle drawn facing sideways.
    view.set_part_rotation(barrel, angle_axis(-pitch, angle_axis(rest_yaw, axis::up) * axis::right));
}

} // namespace vx
