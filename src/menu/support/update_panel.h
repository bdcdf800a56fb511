// Opens by itself when there is a newer version, and leads to the stores.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class update_panel final : public menu_panel {
public:
    explicit update_panel(ui_menu& menu);

private:
    void ShowUpdateAvailable();
};

} // namespace vx
