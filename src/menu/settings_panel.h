// The settings, with the menu's own switch for its background.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class settings_panel final : public menu_panel {
public:
    explicit settings_panel(ui_menu& menu);

    void opened() override;
};

void add_settings(ui_menu& menu);

} // namespace vx
