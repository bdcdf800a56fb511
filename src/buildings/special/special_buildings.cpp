/*
 * Chooses, while a blueprint is being planned, the component that gives a building its special
 * behaviour, and adds the mini laser where the faction sells one.
 */
#include "buildings/special/special_buildings.h"

#include "buildings/airport/airport_item.h"
#include "buildings/info/ability_building.h"
#include "buildings/special/artillery_battery.h"
#include "buildings/special/drone_nest.h"
#include "buildings/special/laser_station.h"
#include "buildings/special/mini_laser_mngr.h"
#include "buildings/special/repair_depot.h"
#include "buildings/special/tunnel.h"
#include "core/objects/blueprint.h"

namespace vx {

// The first match wins. The deck is tested last, so an entry that is like a tunnel and also has a
// deck becomes a tunnel; one that matches nothing is refused as bad data.
void plan_special_building(blueprint& plan) {
    if (plan.item.is_like("ability_site"))
        plan.add<ability_building>();
    else if (plan.item.is_like("artillery_battery"))
        plan.add<artillery_battery>();
    else if (plan.item.is_like("laser_station"))
        plan.add<laser_station>();
    else if (plan.item.is_like("repair_depot"))
        plan.add<repair_depot>();
    else if (plan.item.is_like("drone_nest"))
        plan.add<drone_nest>();
    else if (plan.item.is_like("tunnel"))
        plan.add<tunnel>();
    else if (plan.item.data["deck"])
        plan_airport(plan);
    else
        plan.item.data.fail("is like no kind of special building");
}

// The first anti-air module of the seller is the one mounted. Without a seller, or with an empty
// list, the blueprint stays as it is.
void plan_mini_laser(blueprint& plan) {
    if (const auto* seller = plan.faction().building(building_role::information);
        seller && !seller->anti_air.empty())
        plan.add<mini_laser_mngr>(seller->anti_air.front());
}

} // namespace vx
