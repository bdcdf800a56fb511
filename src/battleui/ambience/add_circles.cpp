#include "battleui/ambience/add_circles.h"

#include "core/safe_calculator.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {

void add_circles::awake() {
    if (key_circle.empty())
        return;
    object& made = world().create("circle");
    auto& ring = made.add<DrawRadiusAroundTurret>();
    ring.line = &made.add<line_view>();
    ring.xRadius = ring.yRadius = world().service<safeCalculator>().GetFloat(key_circle, 0);
    made.set_position(self().position());
    // (90, 0, 0, 0) as a quaternion, which normalises to a half turn about x: the ring lies flat.
    made.set_rotation(glm::normalize(quat(0, 90, 0, 0)));
    made.set_parent(&self());
}

} // namespace vx
