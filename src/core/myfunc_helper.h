// Builds settings keys from a base key, loads weapons' damage and detection from the settings, and does the
// arithmetic on damage records. A missing key counts as 0 or false.
#pragma once

#include <string>
#include <string_view>

#include "core/damage_records.h"

namespace vx {

class safeCalculator;
class strct_obj_base;
struct match_state;
struct uniq_id;
enum class unit_type : int;

struct myfunc_helper {
    using key = std::string_view;

    static std::string find_speed(key base) { return join(base, "_speed"); }
    static std::string find_health(key base) { return join(base, "_mxhealth"); }
    static std::string find_radar_range(key base) { return join(base, "_radar_range"); }
    static std::string find_attack_range(key base) { return join(base, "_attack_range"); }
    static std::string find_must_stop_for_shoot(key base) { return join(base, "_must_stop_for_shoot"); }
    static std::string find_is_stealth(key base) { return join(base, "_is_stealth"); }
    static std::string find_canShootAntiRadar(key base) { return join(base, "_can_shoot_anti_radar"); }
    static std::string find_can_shoot_dron_anti_radar(key base) {
        return join(base, "_can_shoot_dron_anti_radar");
    }
    static std::string find_can_shoot_aircraft_anti_radar(key base) {
        return join(base, "_can_shoot_aircraft_anti_radar");
    }
    static std::string find_can_shoot_missile_anti_radar(key base) {
        return join(base, "_can_shoot_missile_anti_radar");
    }
    static std::string find_is_hypersonic(key base) { return join(base, "_is_hypersonic"); }
    static std::string find_detect_airplane(key base) { return join(base, "_detect_airplane"); }
    static std::string find_detect_dron(key base) { return join(base, "_detect_dron"); }
    static std::string find_detect_heli(key base) { return join(base, "_detect_heli"); }
    static std::string find_detect_missile(key base) { return join(base, "_detect_missile"); }
    static std::string find_detect_navy(key base) { return join(base, "_detect_navy"); }
    static std::string find_detect_gunit(key base) { return join(base, "_detect_gunit"); }
    static std::string find_detect_building(key base) { return join(base, "_detect_building"); }
    static std::string find_range(key base) { return join(base, "_range"); }
    static std::string find_power_damage_airplane(key base) { return join(base, "_damage_airplane"); }
    static std::string find_power_damage_dron(key base) { return join(base, "_damage_dron"); }
    static std::string find_power_damage_heli(key base) { return join(base, "_damage_heli"); }
    static std::string find_power_damage_missile(key base) { return join(base, "_damage_missile"); }
    static std::string find_power_damage_navy(key base) { return join(base, "_damage_navy"); }
    static std::string find_power_damage_gunit(key base) { return join(base, "_damage_gunit"); }
    static std::string find_power_damage_building(key base) { return join(base, "_damage_building"); }
    static std::string find_radius_damage(key base) { return join(base, "_radius_damage"); }
    static std::string find_reload_time(key base) { return join(base, "_reload_time"); }

    // The key of the player's stock of an aircraft weapon. The catalogue's `stock_key` knows the irregular
    // ones.
    static std::string find_missile_count_string(key base) { return join("missile_count_", base); }
    static bool find_missile_unlimited(const safeCalculator& settings, key base);

    static strct_detect_unit find_all_detector(const safeCalculator& settings, key base);
    static strct_power_damage getallstr_dmg_base(const safeCalculator& settings, key base);
    // These three leave the reload time 0. The count multiplies the damages, but not the radius.
    static strct_power_damage getallstr_dmg_airplane(const safeCalculator& settings, key base,
                                                     int nm_missile);
    static strct_power_damage getallstr_dmg_navy(const safeCalculator& settings, key base, int nm_missile);
    static strct_power_damage getallstr_dmg_dron(const safeCalculator& settings, key base);

    // The key of what one carried weapon adds to a stat ("speed", "health", "radius_damage"...) of an
    // aircraft.
    static std::string find_ability(key missile_key, key stat, key airplane_key);
    static strct_power_damage add_ability_to_str_dmg_airplane(const safeCalculator& settings,
                                                              const strct_power_damage& oldstr,
                                                              key missile_key, key airplane_key,
                                                              int nm_missile);

    // Adds the damages, takes the new radius, and keeps the reload time.
    static strct_power_damage& addstr_dmg(strct_power_damage& base_str, const strct_power_damage& new_str);
    // class2 minus class1.
    static strct_power_damage CalculateDifference(const strct_power_damage& class1,
                                                  const strct_power_damage& class2);
    // One rocket's share of a salvo of `amount`, which must be positive.
    static strct_power_damage hydra_set_dmg(const strct_power_damage& str_dmg, float amount);
    static float find_damage_tmp(unit_type kind, const strct_power_damage& damage);
    static bool detects(unit_type kind, const strct_detect_unit& detector);

    // Reveals the object at once, protection and all. Nothing happens for a missing entry.
    static void show_enemy(strct_obj_base* entry);
    // True for a copy that a peer drives: its owner is not the local player.
    static bool chk_is_client(const match_state& match, const uniq_id& uid);

    // Switched off for everybody, or the player is banned from it.
    static bool chk_chat_lock(const safeCalculator& settings);
    static bool chk_voice_lock(const safeCalculator& settings);
    static bool chk_clan_lock(const safeCalculator& settings);

private:
    static std::string join(key first, key second);
};

} // namespace vx
