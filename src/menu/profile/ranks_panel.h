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
    // From wherever the strip is; positive is towards the higher ranks.
    void step(int direction);

    ui::scroll* strip;
    routine_slot court;
};

} // namespace vx
