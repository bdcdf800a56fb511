// The settings, with the menu's own switch for its background.
#pragma once

#include "battleui/settings/geraphic_setting.h"
#include "menu/menu_panel.h"

namespace vx {

namespace ui {
class toggle;
}
class settings_view;

class settings_panel final : public menu_panel {
public:
    explicit settings_panel(ui_menu& menu);

    void opened() override;

    // The menu's settings. The menu has no battle camera to move.
    geraphic_setting geraphicbase;

private:
    settings_view* view = nullptr;
    ui::toggle* safe_mode = nullptr;
};

void add_settings(ui_menu& menu);

} // namespace vx
