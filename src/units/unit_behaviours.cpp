#include "units/unit_behaviours.h"

#include "core/objects/blueprint.h"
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
        break;

    case entry_kind::aircraft:
        break;

    case entry_kind::drone:
        break;

    case entry_kind::missile:
        plan.add<missile_move>();
        break;

    case entry_kind::air_weapon:
    case entry_kind::building:
        break;
    }

    if (const auto* aura = plan.item.module("inc"))
        plan.add<health_increaser>(*aura);
    if (!plan.item.modules.empty())
        plan.add<armament>();
}

} // namespace vx
