// A cannon's or an artillery battery's shell. It follows its target, and explodes on arrival.
#pragma once

#include "core/damage_records.h"
#include "core/objects/uniq_id.h"

namespace vx {

class pl_controller;

struct shell_flight {
    uniq_id by;
    vec3 start_pos{}, target{};
    // While it exists, `target` follows it.
    handle<object> target_obj;
    strct_power_damage str_damage;

    // Straight at 50 a second, or else on an arc of this time and height.
    bool direct_shoot = true;
    seconds arc_time = 5s;
    float hieght = 10;
    std::string model = "shell";
};

void fire_shell(pl_controller& player, shell_flight flight);

// The point at `t` of the way, raised by the arc.
vec3 Parabola(vec3 start, vec3 end, float height, float t);

} // namespace vx
