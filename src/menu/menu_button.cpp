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
    button::draw_over(out);
    if (!marked && waiting <= 0)
        return;
    const vec2 at(area.max.x - 13, area.min.y + 13);
    out.disc(at, waiting > 0 ? 11 : 6, theme::danger);
    if (waiting <= 0)
        return;
    constexpr float size = 14;
    const text_line digits = parse_markup(std::to_string(std::min(waiting, 99)), true);
    out.text(rect::around(at, {canvas().metrics().width(digits) * size, size}), digits, size, theme::white);
}

} // namespace vx
