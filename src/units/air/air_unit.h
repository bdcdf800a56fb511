// What aircraft, drones and helicopters have in common.
#pragma once

#include "core/objects/strct_obj_base.h"

namespace vx {

// Aircraft and drones fly this far above their target, and the enemy sees them from this near to it.
inline constexpr float cruise_height = 10, seen_near_target = 80;

// A unit of the maker's owner, in the skin that the maker has for it.
strct_obj_base& spawn_air_unit(strct_obj_base& maker, const catalogue_entry& item, std::string id,
                               const pose& at);

// One step of a turn that covers `rate` times its remaining way a second.
quat turn_toward(quat from, quat to, float rate);

// Uncovers the ground around a point for the unit's team, under a pulse that only that team sees.
void reveal_below(strct_obj_base& by, vec3 at, float radius, seconds time);

} // namespace vx
