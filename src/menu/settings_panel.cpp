#include "menu/settings_panel.h"

#include "battleui/settings/settings_view.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"
#include "menu/home/video_player.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

settings_panel::settings_panel(ui_menu& menu)
    : menu_panel(menu, "settings", "تنظیمات", "settings", settings_view::natural_width) {}

void settings_panel::opened() {
    body().clear();
    auto& view = body().add<settings_view>(world());
    video_player& video = *world().find<video_player>();
    view.graphics->add<ui::toggle>("safe_mode",
                                   "حالت امن (بدون پس‌زمینه‌ی متحرک)",
                                   video.safe_mode(), [&video](bool on) { video.on_off_safe_mode(on); });
}

void add_settings(ui_menu& menu) {
    menu.add_panel<settings_panel>(menu_page::settings);
    menu.add_tool("open_settings", "تنظیمات", "settings", [&menu] { menu.show_panel(menu_page::settings); });

    // The stored settings are applied when the menu starts; a sign-up writes some of them.
    menu.on_started.subscribe(menu, [&menu] { geraphic_setting(menu.world()).initilize_setting(); });
}

} // namespace vx
