/*
 * Hosts the shared settings view over the panel's own settings object, and registers the page with
 * a tool button. add_settings() applies the settings as soon as the panel is made, so they take
 * effect without the page being opened.
 */
#include "menu/settings_panel.h"

#include "battleui/settings/settings_view.h"
#include "core/safe_calculator.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"
#include "menu/home/video_player.h"
#include "menu/ui_menu.h"

namespace vx {

settings_panel::settings_panel(ui_menu& menu)
    : menu_panel(menu, "settings", "تنظیمات", "settings", settings_view::natural_width),
      geraphicbase(menu.world()) {
    geraphicbase.must_set_in_cam = true;
    view = &body().add<settings_view>(geraphicbase);
}

void settings_panel::opened() {
    if (auto* video = world().find<video_player>()) {
        // The switch is made on the first opening that finds a video player, and kept. Later
        // openings just bring its value up to date with the player.
        if (!safe_mode)
            safe_mode = &view->graphics->add<ui::toggle>(
                "safe_mode", "حالت امن (بدون پس‌زمینه‌ی متحرک)", false,
                [video](bool on) { video->on_off_safe_mode(on); });
        safe_mode->value(video->safe_mode());
    }
    geraphicbase.getgraphic();
}

void add_settings(ui_menu& menu) {
    auto& panel = menu.add_panel<settings_panel>(menu_page::settings);
    menu.add_tool("open_settings", "تنظیمات", "settings", [&menu] { menu.show_panel(menu_page::settings); });

    // Each time the menu is made: what is stored, or on the first run what the device can bear.
    if (menu.store().GetInt("setting_set", 0) == 1)
        panel.geraphicbase.initilize_setting();
    else
        panel.geraphicbase.set_first_setting();
}

} // namespace vx
