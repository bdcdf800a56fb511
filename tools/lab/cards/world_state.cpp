/*
 * Folds what can be noticed about a running match into one number, so that two states can be
 * compared by comparing two numbers. The perks and scores of the room's players go in first, then
 * the count of world objects with the wallet, then the registered objects, each with the optional
 * components it has. The result depends on order, so equal states must also list their players and
 * objects in the same order.
 */
#include "lab/cards/world_state.h"

#include "buildings/airport/airport_item.h"
#include "buildings/antiair/anti_air_site.h"
#include "buildings/oil/production.h"
#include "buildings/special/repair_depot.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/data_saver_country.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"
#include "units/weapons/armament.h"

namespace vx::lab {
namespace {

struct digest {
    // Folds the values in from left to right. The added 1 makes a zero count: from 0, a value that
    // hashes to 0 gives 1, where the multiplication alone would leave 0. std::hash need only be
    // stable within one run of the program, so digests are not for storing.
    template <class... Values>
    void add(const Values&... values) {
        ((value = (value ^ std::hash<Values>()(values)) * 0x100000001b3 + 1), ...);
    }

    std::size_t value = 0;
};

void add_object(digest& state, const strct_obj_base& each) {
    const vec3 at = each.position();
    const health& life = *each.myhealth;
    state.add(each.uid.id, each.uid.owner, each.uid.stealth_active, at.x, at.y, at.z, each.self().active());
    state.add(life.current_health, life.max_health, life.super_shield, each.abilities.size());
    state.add(each.myhide->visible(), each.myhide->hide_protected);
    // A part that is absent adds nothing, so gaining or losing one changes how many values are
    // folded in.
    if (each.view)
        state.add(each.view->model().id);
    if (each.myconstruct)
        state.add(each.built(), bool(each.myconstruct->protected_anti_sell));
    if (const auto* arms = each.get<armament>())
        state.add(arms->weapons().size());
    if (const auto* building = each.get<card_building>())
        state.add(building->disable_period);
    if (const auto* airport = each.get<airport_item>())
        state.add(airport->support_active);
    if (const auto* site = each.get<anti_air_site>())
        state.add(site->can_hit_balestic());
    if (const auto* depot = each.get<repair_depot>())
        state.add(depot->tractor_count());
    if (const auto* income = each.get<production>())
        state.add(income->plus_active, bool(income->AntiHack));
}

} // namespace

std::size_t world_state(pl_controller& player, int paid) {
    digest state;
    // Takes in the whole room, so that a change to an opponent's perks shows too.
    for (const auto& record : player.match.room.players) {
        const data_saver_country& perks = player.data_saver(record.netid);
        state.add(perks.have_25percent_building, perks.have_contract, perks.have_save_money,
                  perks.all_building_antiair, perks.have_mozdoor, perks.have_rage(), record.damage,
                  record.oil);
    }
    // Shells, missiles, clouds and reveals are objects of the world, though not of the registry.
    state.add(player.world().object_count(), player.money.get_safe_money() + paid);
    for (const auto* each : player.all_objs.all())
        add_object(state, *each);
    return state.value;
}

} // namespace vx::lab
