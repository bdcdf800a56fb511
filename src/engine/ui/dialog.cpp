/*
 * Builds a window of a head, a divider, a growing body and a foot, inside a widget that keeps
 * touches from what lies behind. Callers fill the body and add buttons to the foot.
 */
#include "engine/ui/dialog.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/pictures.h"

namespace vx::ui {

dialog::dialog(std::string name, std::string title, action on_close, float width) {
    named(std::move(name)).padding(20);
    blocks_touches = true;
    window = &add<panel>(surface::solid).anchored(anchor::center).width(width).padding(22, 16).gap(12);

    auto& head = window->add<row>();
    head.add<image>(theme::accent, 2).size(5, 26);
    head.add<label>(std::move(title)).heading().one_line().grow();
    if (on_close)
        head.add<button>("close", "", std::move(on_close)).icon("close", 22).quiet();
    window->add<divider>();
    content = &window->add<column>().grow();
    // Hidden until `add_button` first shows it. A hidden child is left out of the layout, so an
    // unused foot takes neither height nor gap.
    foot = &window->add<row>().margin({.top = 4, .bottom = 4}).visible(false);
}

button& dialog::add_button(std::string name, std::string_view text, action on_tap) {
    return foot->visible(true).add<button>(std::move(name), text, std::move(on_tap)).grow();
}

void dialog::attached() {
    window->pop_in();
}

void dialog::draw(draw_list& out) const {
    // The dimming follows the window's alpha, so both fade together.
    out.box(area, theme::faded(theme::scrim, window->alpha));
}

} // namespace vx::ui
