// Sets a match up on a loaded map: the player controller, the players' flags, the zones and the oil rigs.
#pragma once

#include "engine/math.h"

namespace vx {

class battle_map;
class command_sink;
class pl_controller;
struct match_state;
struct room_model;

// The battle scene for the room's map kind and size; 0 for a kind that does not exist.
int get_lvl_nm_by_mode(const room_model& room);

pl_controller& set_up_battlefield(battle_map& map, match_state& match, command_sink& sv);
// Where a slot's flag is drawn.
vec3 flagpole_of(const pl_controller& player, int slot);

} // namespace vx
