/*
 * Draws themed boxes and hairlines, taking each look's colours, corner and behaviour from one
 * table indexed by the surface value. The constructor copies the corner, padding and touch
 * blocking out of the row, so callers can change them later; the rest is read again at each draw.
 */
#include "engine/ui/panel.h"

#include "engine/ui/draw_list.h"

namespace vx::ui {
namespace {

struct surface_style {
    color fill;
    float top_light, radius, padding;
    bool outlined, floats, blocks;
};

// In the order of `surface`.
constexpr surface_style styles[] = {
    {theme::panel, 1.35f, theme::radius, theme::padding, true, true, true},
    {theme::solid_panel, 1.3f, theme::radius, theme::padding, true, true, true},
    {theme::card, 1, theme::control_radius, theme::gap, false, false, false},
    {theme::well, 1, theme::control_radius, theme::gap, false, false, false},
    {theme::backdrop, 2.1f, 0, theme::padding, false, false, true},
    {theme::scrim, 1, 0, theme::padding, false, false, true},
};

} // namespace

panel::panel(surface look) : look(look), corner(styles[int(look)].radius) {
    arrange_as(flow::column).gap(theme::gap).padding(styles[int(look)].padding);
    blocks_touches = styles[int(look)].blocks;
}

void panel::draw(draw_list& out) const {
    const auto& style = styles[int(look)];
    const color base = own_fill.value_or(style.fill);
    if (style.floats)
        out.shadow(area, corner);
    // A panel's own fill is flat from top to bottom, while a themed one runs from the shaded
    // colour down to the base.
    out.box(area, {.fill = own_fill ? base : theme::shaded(base, style.top_light),
                   .fill_bottom = base,
                   .radius = corner,
                   .border = edge.a > 0 ? 2.f : float(style.outlined),
                   .border_color = edge.a > 0 ? edge : theme::outline});
    // This tests the table's radius, not `corner`, so whole-screen looks get no pressed tint even
    // after radius() is called.
    if (pressed() && on_tap && style.radius > 0)
        out.box(area, theme::card, corner);
}

void divider::draw(draw_list& out) const {
    out.box(area, theme::outline);
}

} // namespace vx::ui
