/*
 * Builds the common frame of a main panel: a header row, a divider and a growing column that
 * body() hands to the derived class.
 */
#include "menu/menu_panel.h"

#include "engine/ui/ui.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

// Leaves content and beside_title null, so a panel built this way must not call body() or head().
menu_panel::menu_panel(ui_menu& menu, std::string name) : menu(menu) {
    named(std::move(name));
}

menu_panel::menu_panel(ui_menu& menu, std::string name, std::string title, std::string symbol, float width)
    : menu_panel(menu, std::move(name)) {
    auto& frame = add<panel>(surface::solid).padding(18, 12);
    if (width > 0)
        frame.anchored(anchor::center).width(width);

    auto& top = frame.add<row>();
    top.add<icon>(std::move(symbol), 30, theme::accent);
    top.add<label>(std::move(title)).heading().one_line().margin({.left = 12});
    // Grows to fill the row, which keeps the close button at the far end.
    beside_title = &top.add<row>().grow().justify(align::end);
    top.add<button>("close", "", [&menu] { menu.show_panel(menu_page::home); }).icon("close", 22).quiet();
    frame.add<divider>();
    content = &frame.add<column>().grow().margin({.bottom = 4});
}

} // namespace vx
