/*
 * Builds the game's read-only content and decides which components an entry's blueprint gets. The
 * constructor loads the catalogue and hands plan_entry to the blueprints as their callback; that
 * sends buildings to plan_building, which picks by role, and everything else to plan_unit. The
 * finished parts are then offered to a world through provide_to.
 */
#include "buildings/game_content.h"

#include "buildings/airport/airport_item.h"
#include "buildings/antiair/anti_air_site.h"
#include "buildings/base/base_item.h"
#include "buildings/gfactory/gfactory_item.h"
#include "buildings/info/ability_building.h"
#include "buildings/missile/missile_site.h"
#include "buildings/navy/navy_item.h"
#include "buildings/oil/production.h"
#include "buildings/special/special_buildings.h"
#include "engine/world.h"
#include "units/unit_behaviours.h"
#include "units/weapons/armament.h"

namespace vx {
namespace {

// A satellite_key in the data overrides the entry's own role, so such a building gets a
// missile_site and no ability_building.
void plan_building(blueprint& plan) {
    // One faction fires its missiles from its intelligence building.
    switch (plan.item.data["satellite_key"] ? building_role::missile : plan.item.role) {
    case building_role::base:
        plan.add<base_item>();
        break;

    case building_role::production:
        plan.add<production>();
        break;

    case building_role::gfactory:
        plan.add<gfactory_item>();
        break;

    case building_role::navy:
        plan.add<navy_item>();
        break;

    case building_role::airport:
        plan_airport(plan);
        break;

    case building_role::missile:
        plan.add<missile_site>();
        break;

    case building_role::antiair:
        plan.add<armament>(plan.item.anti_air, "antiair");
        plan.add<anti_air_site>();
        break;

    case building_role::information:
        plan.add<ability_building>();
        break;

    case building_role::special:
        plan_special_building(plan);
        break;
    }
    // Runs for every role, because the cases end in break; a return in one of them would skip it.
    plan_mini_laser(plan);
}

void plan_entry(blueprint& plan) {
    if (plan.item.kind == entry_kind::building)
        plan_building(plan);
    else
        plan_unit(plan);
}

} // namespace

// Members are built in the order of their declaration, and each needs the ones before it: models
// takes the address of items, and plans reads both.
game_content::game_content(const std::filesystem::path& catalogue_data)
    : items(catalogue_data), models(&items), plans(items, models, plan_entry) {}

void game_content::provide_to(world& to) {
    to.provide(items);
    to.provide(models);
    to.provide(plans);
}

} // namespace vx
