/*
 * Builds up a unit's plan from its item: first the movement component for its kind, then a deck,
 * an aura and weapons according to the item's own data.
 */
#include "units/unit_behaviours.h"

#include "core/objects/blueprint.h"
#include "units/air/air_craft.h"
#include "units/air/deck/shelter_deck.h"
#include "units/air/dron_move.h"
#include "units/air/helicopter_controller.h"
#include "units/ground/gunit_movement.h"
#include "units/naval/navy_movement.h"
#include "units/weapons/armament.h"
#include "units/weapons/health_increaser.h"
#include "units/weapons/missile_move.h"

namespace vx {

void plan_unit(blueprint& plan) {
    switch (plan.item.kind) {
    case entry_kind::ground:
        plan.add<gunit_movement>();
        break;

    case entry_kind::ship:
        plan.add<navy_movement>();
        break;

    case entry_kind::helicopter:
        plan.add<HelicopterController>();
        break;

    case entry_kind::aircraft:
        plan.add<air_craft>();
        break;

    case entry_kind::drone:
        plan.add<dron_move>();
        break;

    case entry_kind::missile:
        plan.add<missile_move>();
        break;

    // These kinds get no movement component, yet still reach the checks below, so a building with
    // modules is armed too.
    case entry_kind::air_weapon:
    case entry_kind::building:
        break;
    }

    if (plan.item.data["deck"])
        plan_deck(plan);
    if (const auto* aura = plan.item.module("inc"))
        plan.add<health_increaser>(*aura);
    // Any module counts here, even "inc", whereas the attack card in unit_core needs a module with
    // another word.
    if (!plan.item.modules.empty())
        plan.add<armament>();
}

} // namespace vx
