/*
 * Picks one enemy for a patrolling aircraft. A sphere query around the hunter, on its enemy
 * layers, gives the candidates, and one of two filters, chosen by the kind of its current weapon,
 * decides which count. The first that passes ends the loop, so the order of the query's results
 * settles the choice between several.
 */
#include "units/air/patrol_search.h"

#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "engine/space/space.h"
#include "engine/world.h"
#include "units/air/air_craft.h"

namespace vx {
namespace {

constexpr float search_radius = 60;

bool is_air_target(const air_craft& hunter, const strct_obj_base& other) {
    const bool seen = !other.uid.stealth_active || hunter.figures.canShootAntiRadar;
    // An aircraft waiting for an airport passes although it is not engageable, but it must still
    // be seen; a helicopter needs neither.
    if (const auto* aircraft = other.get<air_craft>())
        return seen && (other.engageable || aircraft->mymode == mode_plane::wait_for_airport);
    return other.is(unit_type::heli) || (other.is(unit_type::dron) && other.engageable && seen);
}

bool is_ground_target(const air_craft& hunter, const strct_obj_base& other) {
    if (other.is(unit_type::building))
        return !other.myhide->hide && !other.myhide->hide_protected;
    return other.is(unit_type::ground_unit) || (other.is(unit_type::navy) && !hunter.rules.is_bomber);
}

} // namespace

strct_obj_base* find_patrol_target(const air_craft& hunter) {
    const bool air_patrol = hunter.weapon().item().air_to_air;
    std::vector<contact> near;
    hunter.world().space().overlap_sphere(hunter.position(), search_radius, hunter.entry().enemy_layers(),
                                          near);

    for (const contact& each : near) {
        strct_obj_base& other = *strct_obj_base::of(*each.shape);
        // An air target must be alive to pass; a ground one is shown first and then taken only alive.
        if (air_patrol ? !other.alive() || !is_air_target(hunter, other) : !is_ground_target(hunter, other))
            continue;
        other.myhide->show_obj(5s);
        // No damage is booked on a ground target, so several patrols can choose the same one.
        if (!air_patrol) {
            if (other.alive())
                return &other;
            continue;
        }
        if (other.myhealth->worth_a_shot()) {
            other.myhealth->start_tmpdmg_remover(
                myfunc_helper::find_damage_tmp(other.uid.mytype, hunter.figures.str_power_dmg));
            return &other;
        }
    }
    return nullptr;
}

} // namespace vx
