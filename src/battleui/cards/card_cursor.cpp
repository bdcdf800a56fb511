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

} // namespace

void card_cursor::awake() {
    auto& sight = self().add<decal_view>();
    sight.picture = decal_view::mark::crosshair;
    sight.size = vec2(6);
    auto& rim = self().add<ring_view>();
    rim.radius = 3.2f;
    rim.fill_alpha = 0.15f;
    marker = {&sight, &rim};

    draw_size = &self().add<ring_view>();
    draw_size->radius = size_action;
    draw_size->fill_alpha = 0.1f;
    draw_size->enabled = size_action > 0;

    circle = &self().create_child("range").add<ring_view>();
    circle->width = 0.5f;
}

void card_cursor::show(const card_aim& aim) {
    self().set_position(aim.cursor_position());
    draw_size->tint = aim.can_use ? color_usable : hud::unusable;
    for (auto* each : marker)
        each->tint = aim.can_use && aim.selected_obj ? color_lock_target : draw_size->tint;

    circle->enabled = aim.circle.has_value();
    if (aim.circle) {
        circle->self().set_position(flat(aim.circle->center) + axis::up * circle_height);
        circle->radius = aim.circle->radius;
        circle->tint = aim.circle->passed ? hud::usable : hud::unusable;
    }
}

color card_cursor::tint() const {
    return marker.front()->tint;
}

void card_cursor::linger() {
    circle->enabled = false;
    destroy_after(self(), 1s);
}

} // namespace vx
