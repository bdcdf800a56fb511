/*
 * Draws a button as an icon above its caption, with a dot in the corner while marked is set.
 */
#include "menu/menu_button.h"

#include "engine/ui/ui.h"

namespace vx {

using namespace ui;

menu_button::menu_button(std::string name, std::string_view caption, std::string symbol, action on_tap)
    : chained(std::move(name), caption, std::move(on_tap)) {
    font_size(theme::caption).icon(std::move(symbol), 28);
    arrange_as(flow::column).gap(0).padding(10, 5).min_size(84, 64);
}

void menu_button::draw_over(draw_list& out) const {
    // The button goes first, so that the dot lies on top of it.
    button::draw_over(out);
    if (marked)
        out.disc({area.max.x - 13, area.min.y + 13}, 6, theme::danger);
}

} // namespace vx
