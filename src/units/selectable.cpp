/*
 * Keeps the selected flag and answers through the unit's component; deselecting clears the flag
 * but leaves the health bar alone.
 */
#include "units/selectable.h"

#include "core/objects/health.h"
#include "core/objects/match_component.h"

namespace vx {

void selectable_unit::setselected(bool on) {
    selected = on;
    if (on)
        unit.myhealth().show_healthbar();
}

object& selectable_unit::get_obj() const {
    return unit.self();
}

const uniq_id& selectable_unit::get_uid() const {
    return unit.myuid();
}

} // namespace vx
