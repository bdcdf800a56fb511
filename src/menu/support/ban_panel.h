// Covers the menu while the account is banned, and gives what support will ask for.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class ui_menu;

class ban_panel final : public ui::widget {
public:
    explicit ban_panel(ui_menu& menu) : menu(menu) {}

private:
    void attached() override;
    void chk_ban();

    ui_menu& menu;
};

} // namespace vx
