/*
 * Builds the rows and link buttons from which the support panels are put together. Both kinds of
 * row give the caption a fixed width and leave the rest to the value, so rows placed under each
 * other line up.
 */
#include "menu/support/support_widgets.h"

#include "engine/device/clipboard.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

void add_copy_row(widget& to, ui_menu& menu, std::string name, std::string caption, std::string value) {
    auto& line =
        to.add<panel>(surface::well).arrange_as(flow::row).padding(12, 0).min_size(0, theme::touch_size);
    line.add<label>(std::move(caption), theme::caption).muted().one_line().width(110);
    // Only the label gets the escaped text, which may be cut short; the button copies the value
    // whole and unescaped.
    line.add<label>(escape(value), 18).may_elide().grow();
    // The value is captured by copy, as the parameter ends with this call, but menu by reference,
    // so it must outlive the button.
    const auto copy = [&menu, value] { ClipboardExtension::CopyToClipboard(menu.world(), value); };
    line.add<button>(std::move(name), "", copy).icon("copy", 22).quiet();
}

void add_value_row(widget& to, std::string name, std::string caption, std::string value) {
    auto& line = to.add<panel>(surface::well)
                     .named(std::move(name))
                     .arrange_as(flow::row)
                     .padding(12, 0)
                     .min_size(0, theme::touch_size);
    line.add<label>(std::move(caption), theme::caption).muted().one_line().width(110);
    line.add<label>(escape(value), 18).may_elide().grow();
}

button& add_link_button(widget& to, ui_menu& menu, std::string name, std::string_view caption,
                        std::string symbol, outside_link which) {
    // A rating goes through nazar; the other links go through open_link.
    const auto open = [&menu, which] {
        which == outside_link::rating ? nazar(menu.world()) : open_link(menu.world(), which);
    };
    return to.add<button>(std::move(name), caption, open).icon(std::move(symbol));
}

} // namespace vx
