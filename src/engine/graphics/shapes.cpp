/*
 * Lays an ellipse into its object's line, which start finds or adds before CreatePoints needs it.
 */
#include "engine/graphics/shapes.h"

namespace vx {

void DrawRadiusAroundTurret::start() {
    if (!line && !(line = self().get<line_view>()))
        line = &self().add<line_view>();
    CreatePoints();
}

void DrawRadiusAroundTurret::CreatePoints() {
    line->enabled = true;
    line->width = width;
    line->local = true;
    line->points.resize(std::size_t(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        // With 50 segments a step is 7.6 degrees, from 20 to 400, which is 40 again.
        const float angle = glm::radians(20.f + float(i) * 380.f / float(segments));
        line->points[std::size_t(i)] = {std::cos(angle) * xRadius, 0, std::sin(angle) * yRadius};
    }
}

} // namespace vx
