// What a weapon does to each kind of target, and which kinds it looks for.
#pragma once

namespace vx {

struct strct_power_damage {
    float damage_airplane = 0;
    float damage_dron = 0;
    float damage_heli = 0;
    float damage_missile = 0;
    float damage_navy = 0;
    float damage_gunit = 0;
    float damage_building = 0;
    float reload_time = 0; // seconds between two salvos
    float radius_damage = 0;

    bool operator==(const strct_power_damage&) const = default;
};

struct strct_detect_unit {
    bool detect_airplane = false;
    bool detect_dron = false;
    bool detect_heli = false;
    bool detect_missile = false;
    bool detect_navy = false;
    bool detect_gunit = false;
    bool detect_building = false;
    float detect_range = 0;

    bool operator==(const strct_detect_unit&) const = default;
};

} // namespace vx
