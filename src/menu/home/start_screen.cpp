/*
 * Stacks the title over a start and an exit button, with a spacer that pushes the buttons to the
 * bottom; both taps go through the menu, which has to outlive this screen.
 */
#include "menu/home/start_screen.h"

#include "engine/device/app_lifecycle.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/game_title.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

start_screen::start_screen(ui_menu& menu) {
    arrange_as(flow::column).align_items(align::center).padding(56).gap(12);
    add<game_title>(120);
    add<spacer>();
    add<button>("btn_starter_menu", "شروع", [&menu] { menu.starter_menu(); })
        .primary()
        .font_size(theme::title)
        .size(320, 72);
    add<button>("btn_exit", "خروج", [&menu] { menu.world().service<app_lifecycle>().quit(); }).width(320);
}

void start_screen::draw(draw_list& out) const {
    constexpr color dusk = rgb(0x0e3166);
    // Still a tenth opaque at the bottom, behind the buttons.
    out.box(area, {.fill = theme::faded(dusk, 0.85f), .fill_bottom = theme::faded(dusk, 0.1f)});
}

} // namespace vx
