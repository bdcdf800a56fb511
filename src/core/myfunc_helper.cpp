/*
 * Builds settings keys from a base key, reads damage and detection records through them, and does
 * arithmetic on those records. One table ties each target kind to its key builders and its fields,
 * and the loaders, the sums and the lookups by kind all loop over it. The damage loaders end in
 * getallstr_dmg_airplane, differing in the weapon count they pass and in whether they add a reload
 * time. No state is kept between calls, so every result depends on the arguments alone.
 */
#include "core/myfunc_helper.h"

#include "core/match_state.h"
#include "core/objects/hidden.h"
#include "core/objects/strct_obj_base.h"
#include "core/safe_calculator.h"
#include "protocol/commands.h"

namespace vx {
namespace {

// One row ties a kind to two functions that build its settings keys and two member pointers that
// pick its fields. With the navy row, `found.*kind.damage` is `found.damage_navy`.
struct target_kind {
    unit_type type;
    std::string (*damage_key)(std::string_view base);
    std::string (*detect_key)(std::string_view base);
    // The kind's name in the keys of what a carried weapon adds ("damage_navy").
    std::string_view damage_stat;
    float strct_power_damage::*damage;
    bool strct_detect_unit::*detect;
};

using helper = myfunc_helper;
using power = strct_power_damage;
using detector = strct_detect_unit;

// A kind without a row here is skipped by every loop below: its damage is never loaded or summed,
// find_damage_tmp answers 0 for it and detects answers false. The order of the rows does not
// affect any result, since each touches only its own fields.
constexpr target_kind target_kinds[] = {
    {unit_type::building, &helper::find_power_damage_building, &helper::find_detect_building,
     "damage_building", &power::damage_building, &detector::detect_building},
    {unit_type::navy, &helper::find_power_damage_navy, &helper::find_detect_navy, "damage_navy",
     &power::damage_navy, &detector::detect_navy},
    {unit_type::ground_unit, &helper::find_power_damage_gunit, &helper::find_detect_gunit, "damage_gunit",
     &power::damage_gunit, &detector::detect_gunit},
    {unit_type::airplane, &helper::find_power_damage_airplane, &helper::find_detect_airplane,
     "damage_airplane", &power::damage_airplane, &detector::detect_airplane},
    {unit_type::dron, &helper::find_power_damage_dron, &helper::find_detect_dron, "damage_dron",
     &power::damage_dron, &detector::detect_dron},
    {unit_type::heli, &helper::find_power_damage_heli, &helper::find_detect_heli, "damage_heli",
     &power::damage_heli, &detector::detect_heli},
    {unit_type::missile, &helper::find_power_damage_missile, &helper::find_detect_missile, "damage_missile",
     &power::damage_missile, &detector::detect_missile},
};

// Only the value 1 switches a setting on; a missing key, 0 or 2 all count as off.
bool is_on(const safeCalculator& settings, std::string_view key) {
    return settings.GetInt(key, 0) == 1;
}

} // namespace

// The result owns its characters, so the two views need to stay valid only during the call.
std::string myfunc_helper::join(key first, key second) {
    std::string joined;
    joined.reserve(first.size() + second.size());
    joined.append(first).append(second);
    return joined;
}

bool myfunc_helper::find_missile_unlimited(const safeCalculator& settings, key base) {
    return is_on(settings, join(base, "_is_unlimited"));
}

// The range comes from the plain "_range" key, not from "_radar_range" or "_attack_range". For the
// base "sam" this reads "sam_range", "sam_detect_navy" and so on.
strct_detect_unit myfunc_helper::find_all_detector(const safeCalculator& settings, key base) {
    strct_detect_unit found{.detect_range = settings.GetFloat(find_range(base), 0)};
    for (const auto& kind : target_kinds)
        found.*kind.detect = settings.GetBool(kind.detect_key(base), false);
    return found;
}

// The one loader that fills in the reload time. It goes through the dron loader to get the damages
// of a single weapon, a count of 1.
strct_power_damage myfunc_helper::getallstr_dmg_base(const safeCalculator& settings, key base) {
    auto found = getallstr_dmg_dron(settings, base);
    found.reload_time = settings.GetFloat(find_reload_time(base), 0);
    return found;
}

// With a damage of 25, a radius of 10 and a count of 4, the record holds damage 100 and radius 10.
// A count of 0 clears the damages but still reports the radius.
strct_power_damage myfunc_helper::getallstr_dmg_airplane(const safeCalculator& settings, key base,
                                                         int nm_missile) {
    strct_power_damage found{.radius_damage = settings.GetFloat(find_radius_damage(base), 0)};
    for (const auto& kind : target_kinds)
        found.*kind.damage = settings.GetFloat(kind.damage_key(base), 0) * float(nm_missile);
    return found;
}

strct_power_damage myfunc_helper::getallstr_dmg_navy(const safeCalculator& settings, key base,
                                                     int nm_missile) {
    return getallstr_dmg_airplane(settings, base, nm_missile);
}

strct_power_damage myfunc_helper::getallstr_dmg_dron(const safeCalculator& settings, key base) {
    return getallstr_dmg_airplane(settings, base, 1);
}

// For the weapon "m1", the stat "speed" and the aircraft "f1" the key is "m1_ability_speed_f1".
// The stat is passed without a leading underscore, because the separators are added here.
std::string myfunc_helper::find_ability(key missile_key, key stat, key airplane_key) {
    return join(missile_key, "_ability_").append(stat).append("_").append(airplane_key);
}

// Here the count multiplies the radius bonus too, unlike in the loaders: a radius of 10 with two
// weapons that add 3 each becomes 16. The reload time of `oldstr` is not carried into the sum.
strct_power_damage myfunc_helper::add_ability_to_str_dmg_airplane(const safeCalculator& settings,
                                                                  const strct_power_damage& oldstr,
                                                                  key missile_key, key airplane_key,
                                                                  int nm_missile) {
    // A weapon with no entry for this aircraft and stat adds 0, so the old value passes through
    // unchanged.
    const auto added = [&](key stat) {
        return float(nm_missile) * settings.GetFloat(find_ability(missile_key, stat, airplane_key), 0);
    };
    strct_power_damage sum{.radius_damage = oldstr.radius_damage + added("radius_damage")};
    for (const auto& kind : target_kinds)
        sum.*kind.damage = oldstr.*kind.damage + added(kind.damage_stat);
    return sum;
}

// Changes `base_str` in place and returns that same record, so calls can be chained. The order
// matters for the radius alone: adding a record of radius 8 and then one of radius 5 leaves 5.
strct_power_damage& myfunc_helper::addstr_dmg(strct_power_damage& base_str,
                                              const strct_power_damage& new_str) {
    for (const auto& kind : target_kinds)
        base_str.*kind.damage += new_str.*kind.damage;
    base_str.radius_damage = new_str.radius_damage;
    return base_str;
}

// Covers the reload time as well as the radius and damages. Going from a reload of 5 to one of 3
// gives -2, so a negative reload difference means faster fire.
strct_power_damage myfunc_helper::CalculateDifference(const strct_power_damage& class1,
                                                      const strct_power_damage& class2) {
    strct_power_damage difference{.reload_time = class2.reload_time - class1.reload_time,
                                  .radius_damage = class2.radius_damage - class1.radius_damage};
    for (const auto& kind : target_kinds)
        difference.*kind.damage = class2.*kind.damage - class1.*kind.damage;
    return difference;
}

// A damage of 120 over an amount of 4 gives 30 a rocket, so the shares add up to the salvo again.
// Each rocket keeps the full radius, and the reload time is not copied.
strct_power_damage myfunc_helper::hydra_set_dmg(const strct_power_damage& str_dmg, float amount) {
    strct_power_damage share{.radius_damage = str_dmg.radius_damage};
    for (const auto& kind : target_kinds)
        share.*kind.damage = str_dmg.*kind.damage / amount;
    return share;
}

float myfunc_helper::find_damage_tmp(unit_type type, const strct_power_damage& damage) {
    for (const auto& kind : target_kinds)
        if (kind.type == type)
            return damage.*kind.damage;
    return 0;
}

bool myfunc_helper::detects(unit_type type, const strct_detect_unit& detector) {
    for (const auto& kind : target_kinds)
        if (kind.type == type)
            return detector.*kind.detect;
    return false;
}

// An object that has no `myhide` is passed over as quietly as a null entry.
void myfunc_helper::show_enemy(strct_obj_base* entry) {
    if (entry && entry->myhide)
        entry->myhide->show_enemy();
}

bool myfunc_helper::chk_is_client(const match_state& match, const uniq_id& uid) {
    return uid.owner != match.mynetid;
}

// Either key is enough to lock the player out. The clan lock below has no ban key beside it.
bool myfunc_helper::chk_chat_lock(const safeCalculator& settings) {
    return is_on(settings, "chat_lock") || is_on(settings, "chat_ban");
}

bool myfunc_helper::chk_voice_lock(const safeCalculator& settings) {
    return is_on(settings, "voice_lock") || is_on(settings, "voice_ban");
}

bool myfunc_helper::chk_clan_lock(const safeCalculator& settings) {
    return is_on(settings, "clan_lock");
}

} // namespace vx
