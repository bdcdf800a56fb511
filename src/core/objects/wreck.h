// What a destroyed building or ship leaves behind for a few seconds. Looks alone.
#pragma once

namespace vx {

class strct_obj_base;

// The burning shell sinks into the ground over 4 s, amid rubble that goes with it.
void takhrib_building(strct_obj_base& destroyed);
// The model leaves the ship, and goes down stern first over 3 s.
void takhrib_navy(strct_obj_base& destroyed);

} // namespace vx
