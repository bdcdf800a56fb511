// The effects that a card can name. Each reads its fields from the card when the game loads.
#pragma once

#include "buildings/info/card_effect.h"

namespace vx::effects {

using reader = card_effect(const data_node& card, blueprint& plan);

// money_effects.cpp
reader steal, spy, force_sale, protect_income;
// sabotage_effects.cpp
reader disable, blackout, cyber_attack, time_bomb, launch_drone;
// sight_effects.cpp
reader reveal, reveal_landmark, hide_buildings;
// base_effects.cpp
reader grant, heal, reinforce, super_shield, rage, move_base, mini_lasers, intercept_mode;

} // namespace vx::effects
