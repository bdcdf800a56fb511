#include "units/unit_behaviours.h"

#include "core/objects/blueprint.h"

namespace vx {

void plan_unit(blueprint& plan) {
    switch (plan.item.kind) {
    case entry_kind::ground:
        break;

    case entry_kind::ship:
        break;

    case entry_kind::helicopter:
        break;

    case entry_kind::aircraft:
        break;

    case entry_kind::drone:
        break;

    case entry_kind::missile:
        break;

    case entry_kind::air_weapon:
    case entry_kind::building:
        break;
    }
}

} // namespace vx
