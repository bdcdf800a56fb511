/*
 * Draws the marker that follows a dragged card over the map. awake builds the crosshair, its rim
 * and, for a card with a size, a ring of that radius; show then moves and colours them from the
 * card_aim at each step. The range ring is added by the first step that has a circle. show needs
 * an aim that has found a spot, since it reads cursor_position.
 */
#include "battleui/cards/card_cursor.h"

#include "battleui/cards/card_aim.h"
#include "battleui/hud/hud_style.h"
#include "core/objects/looks.h"
#include "core/objects/strct_obj_base.h"
#include "engine/graphics/shapes.h"

namespace vx {
namespace {

constexpr color color_lock_target = rgb(0xa020f0);
constexpr float circle_height = 0.6f;

// A ring drawn by its own object, lying flat.
DrawRadiusAroundTurret& add_ring(object& to, std::string name, float radius, float width) {
    object& holder = to.create_child(std::move(name));
    auto& ring = holder.add<DrawRadiusAroundTurret>();
    ring.line = &holder.add<line_view>();
    ring.xRadius = ring.yRadius = radius;
    ring.width = width;
    return ring;
}

} // namespace

void card_cursor::awake() {
    auto& sight = self().add<decal_view>();
    sight.picture = decal_view::mark::crosshair;
    sight.size = vec2(6);
    auto& rim = self().add<ring_view>();
    rim.radius = 3.2f;
    rim.fill_alpha = 0.15f;
    marker = {&sight, &rim};
    if (size_action > 0)
        draw_size = add_ring(self(), "size", size_action, 0.3f).line;
}

void card_cursor::show(const card_aim& aim) {
    self().set_position(aim.cursor_position());
    const color shown = aim.can_use ? color_usable : hud::unusable;
    if (draw_size)
        draw_size->tint = shown;
    // Purple marks a picked object that the card may be used on; the size ring keeps the plain
    // colour.
    for (auto* each : marker)
        each->tint = aim.can_use && aim.selected_obj ? color_lock_target : shown;

    if (!aim.circle)
        return;
    // Made at the first distance test, green, with the radius of that test.
    if (!circle)
        circle = &add_ring(self(), "range", aim.circle->radius, 0.5f);
    else if (circle->xRadius != aim.circle->radius) {
        circle->xRadius = circle->yRadius = aim.circle->radius;
        // The line keeps the points of the old radius until they are built again.
        circle->CreatePoints();
    }
    // The ring is a child of the marker, which has just moved, so it must be put back on the
    // test's centre at every step.
    circle->self().set_position(flat(aim.circle->center) + axis::up * circle_height);
    circle->line->tint = aim.circle->passed ? hud::usable : hud::unusable;
}

color card_cursor::tint() const {
    // Both marks get the same colour in show, so the first speaks for both.
    return marker.front()->tint;
}

void card_cursor::linger() {
    // The range ring goes at once; the crosshair, rim and size ring stay for the second.
    if (circle)
        circle->self().destroy();
    destroy_after(self(), 1s);
}

} // namespace vx
