// A radar's rings and turning beam, for screens on which the player waits.
#pragma once

#include "engine/ui/draw_list.h"

namespace vx {

// Its scale reaches about 20 beyond the radius. `time` is in seconds.
void draw_radar(ui::draw_list& out, vec2 center, float radius, double time);

} // namespace vx
