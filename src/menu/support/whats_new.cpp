/*
 * Adds a tool that toggles a popup listing the changes read from a data file. Each entry becomes
 * one row with an icon and a text, and the open popup is found again by its name, so no pointer to
 * it is kept.
 */
#include "menu/support/whats_new.h"

#include "core/safe_calculator.h"
#include "engine/data/data_node.h"
#include "engine/ui/ui.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

namespace {

// Hides the panel when it shows, else shows it.
void open_panel_last_change(ui_menu& menu) {
    // The parent goes too, since the dialog was put in a holder of its own that would otherwise
    // stay behind empty.
    if (widget* shown = menu.places.popups->find("panel_last_change"))
        return shown->parent()->destroy();
    auto& holder = menu.places.popups->add<stack>();
    auto& window = holder.add<dialog>(
        "panel_last_change", "تازه‌های این نسخه", [&holder] { holder.destroy(); }, 720);
    const data_node file = data_node::load(data_folder() / "screens" / "whats_new.toml");
    for (const data_node& change : file["changes"].items()) {
        auto& line = window.body().add<panel>(surface::card).arrange_as(flow::row).padding(14, 10).gap(14);
        line.add<icon>(change["icon"].text(), 32, theme::accent);
        line.add<label>(change["text"].text()).grow();
    }
    file.reject_unread();
    menu.store().set_chksum("viewlastchange", 1);
}

} // namespace

void add_whats_new(ui_menu& menu) {
    menu.add_tool("open_last_change", "تازه‌ها", "bell", [&menu] { open_panel_last_change(menu); });
}

} // namespace vx
