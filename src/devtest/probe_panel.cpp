/*
 * Builds a titled column in the top left corner of the screen and adds buttons to it.
 */
#include "devtest/probe_panel.h"

#include "engine/ui/ui.h"
#include "engine/world.h"

namespace vx {

ui::column* probe_panel(object& owner, std::string name) {
    // The canvas is looked for before anything is mounted. Callers must check for null before
    // adding buttons, since probe_button takes a reference.
    if (!owner.world().find_service<ui::canvas>())
        return nullptr;
    auto& root = ui::mount(owner, name);
    auto& sheet = root.add<ui::panel>().anchored(ui::anchor::top_left).margin({.top = 16, .left = 16});
    return &sheet.add<ui::column>().padding(ui::theme::padding).left_to_right().named(std::move(name));
}

void probe_button(ui::column& panel, std::string name, std::string text, std::function<void()> tap) {
    panel.add<ui::button>(std::move(name), ui::escape(text), [tap = std::move(tap)] { tap(); });
}

} // namespace vx
