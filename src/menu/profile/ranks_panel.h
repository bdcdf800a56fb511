// Every rank on one strip: those reached are full, the player's own is filling, and the rest are dim.
#pragma once

#include "engine/ui/scroll.h"
#include "menu/menu_panel.h"

namespace vx {

class ranks_panel final : public menu_panel {
public:
    explicit ranks_panel(ui_menu& menu);

    void opened() override { create_btn(); }

private:
    void create_btn();
    // One step towards the higher ranks, or towards the lower.
    void increase();
    void decrease();
    routine move(bool right);

    ui::scroll* strip;
    int selected_btn = 0;
    // One step of the arrows: two entries.
    const float mount;
    routine_slot court;
};

} // namespace vx
