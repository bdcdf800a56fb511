/*
 * Gives each ship of the seat its errand for this turn. Tankers either take a first rig or run
 * their own oil cycle, carriers move clear of the yard, and other ships look for a target, then a
 * rig, then a place to patrol. It is meant to be called again and again: sail leaves a ship alone
 * while it is under way, so a new random destination does not turn it around.
 */
#include "ai/fleet.h"

#include "ai/ai_seat.h"
#include "ai/known_enemies.h"
#include "ai/reach.h"
#include "core/capture/capture_point.h"
#include "core/content/catalogue.h"
#include "core/map/battle_map.h"
#include "core/player/pl_controller.h"
#include "engine/world.h"
#include "units/naval/navy_movement.h"
#include "units/naval/tanker_cycle.h"

namespace vx {
namespace {

// Before its first attack, or all match when its pace says so, it keeps to the waters this near to its flag.
constexpr float home_waters = 150;
// A warship leaves its course for a ship this near.
constexpr float chase_radius = 90;
// Well inside a rig's capture circle, and clear of its platform.
constexpr float beside_rig = 16;

} // namespace

// A carrier is moved only while within 25 of its yard. Its destination is 45 out with a scatter of
// 12, so between 33 and 57 away, and once there it no longer meets the condition and stays put.
void fleet::work() {
    for (auto* ship : seat.ships) {
        if (ship->get<tanker_cycle>())
            run_tanker(*ship);
        else if (!ship->item->is_like("carrier"))
            assult_navy(*ship);
        else if (const auto* yard = ship->get<navy_movement>()->mybase.get();
                 yard && flat_distance(yard->position(), ship->position()) < 25)
            sail(*ship, yard->world_pose().point({0, 0, 45}), 12);
    }
}

// A tanker loads only at its owner's rigs, so it takes the first one itself.
void fleet::run_tanker(strct_obj_base& tanker) {
    // Counts rigs by net id, not by team, as a teammate's rig does not let this tanker load.
    const bool has_rig =
        std::ranges::count(seat.player.all_captured_rig, seat.netid, &capture_point::owner) > 0;
    auto& cycle = *tanker.get<tanker_cycle>();
    // A tanker with oil aboard is not diverted; it goes on with its cycle. The rig is the one
    // nearest to the flag, not to the tanker.
    if (const auto rig = rig_to_take(seat.flag); rig && !has_rig && cycle.tracker_oil_amount == 0)
        sail(tanker, *rig, beside_rig);
    else if (!cycle.auto_track_on())
        cycle.action_oilrig_auto();
}

void fleet::assult_navy(strct_obj_base& ship) {
    if (auto* target = target_for(ship))
        return press_attack(seat, ship, *target);
    if (const auto rig = rig_to_take(ship.position()))
        return sail(ship, *rig, beside_rig);

    const auto& starts = seat.player.map.definition().starts;
    // The flag must equal one of the map's start flags exactly, since the docks are looked up by
    // it.
    const vec3 flag = at_home() ? seat.flag : seat.random.pick(seat.enemy_flags);
    const pose& dock = seat.random.pick(std::ranges::find(starts, flag, &map_start::flag)->docks);
    sail(ship, dock.point({0, 0, 30}), 14);
}

strct_obj_base* fleet::target_for(const strct_obj_base& ship) const {
    auto* ways = seat.player.world().find<navigation>();
    const vec3 here = ship.position();
    return enemies.nearest(here, chase_radius, [&](const strct_obj_base& each) {
        // A weapon that cannot hit this kind of object gives 0, which rules the target out however
        // near it is.
        const float reach = reach_against(ship, each.uid.mytype);
        if (reach <= 0)
            return false;
        if (each.is(unit_type::navy) || flat_distance(each.position(), here) < reach)
            return true;
        // A building out of range still counts if there is sea within range of it. With a reach of
        // 60 and a building 80 away, a berth 40 from the building makes it a target.
        const auto berth = ways->nearest_point(flat(each.position()), reach, nav_area::sea);
        return each.is(unit_type::building) && berth && flat_distance(*berth, each.position()) < reach;
    });
}

// Nearness is measured from the given point, but the limit of the home waters from the flag. A
// warship far out can therefore be sent back to a rig near home. Rigs of its own team are left
// out, unowned ones are not.
std::optional<vec3> fleet::rig_to_take(vec3 from) const {
    std::optional<vec3> nearest;
    for (const auto* rig : seat.player.all_captured_rig) {
        const bool ours = rig->owner != observer && team_index(rig->team_tag) == seat.team;
        const bool too_bold = at_home() && flat_distance(rig->position(), seat.flag) > home_waters;
        if (!ours && !too_bold &&
            (!nearest || flat_distance(rig->position(), from) < flat_distance(*nearest, from)))
            nearest = rig->position();
    }
    return nearest;
}

bool fleet::at_home() const {
    return seat.now() < seat.pace.first_attack;
}

// The offset is a full scatter long in a random direction, so the destination lies on a circle
// around the point and not at its centre. That is what keeps ships off a rig's platform.
void fleet::sail(strct_obj_base& ship, vec3 to, float scatter) {
    const nav_agent& helm = ship.get<navy_movement>()->agent();
    if (!helm.has_path() || helm.stopped)
        seat.order_move(ship, to + euler(0, seat.random.range(0.f, 360.f), 0) * axis::forward * scatter);
}

} // namespace vx
