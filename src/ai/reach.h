// What a unit's weapons are good for, and the attack order that brings them to bear.
#pragma once

#include "core/objects/strct_obj_base.h"

namespace vx {

class ai_seat;
class safeCalculator;

bool can_attack_buildings(const catalogue_entry& unit, const safeCalculator& settings);
// The range of the longest weapon of a unit that has not been made yet; 0 when it has none.
float longest_range(const catalogue_entry& unit, const safeCalculator& settings);
// The range of its longest weapon against that kind of object; 0 when it has none.
float reach_against(const strct_obj_base& unit, unit_type kind);
// Repeat it for as long as the unit is to fight that target.
void press_attack(ai_seat& seat, strct_obj_base& unit, strct_obj_base& target);

} // namespace vx
