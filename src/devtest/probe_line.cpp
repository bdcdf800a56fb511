/*
 * Draws a two-point line as a world object of its own and schedules that object's destruction, so
 * callers have nothing to keep or remove.
 */
#include "devtest/probe_line.h"

#include "core/objects/looks.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {

void draw_probe_line(world& in, vec3 from, vec3 to, color tint, seconds lasting) {
    auto& made = in.create("probe line");
    auto& line = made.add<line_view>();
    line.points = {from, to};
    line.tint = tint;
    destroy_after(made, lasting);
}

} // namespace vx
