// What a patrolling aircraft goes for. With air-to-air missiles it hunts what flies, and otherwise the rest.
#pragma once

namespace vx {

class air_craft;
class strct_obj_base;

// The oldest fit enemy within reach, or null. It reveals what it looks at, and books its damage on what it
// takes in the air, so that a second patrol spares a target that is as good as dead.
strct_obj_base* find_patrol_target(const air_craft& hunter);

} // namespace vx
