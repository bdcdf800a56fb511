// The game's face: its name over the living scene, and the places that the other parts of the menu fill.
#pragma once

#include "menu/menu_panel.h"

namespace vx {

class home_panel final : public menu_panel {
public:
    explicit home_panel(ui_menu& menu);

private:
    void attached() override;
    void add_data_progress(ui::widget& to);
    void draw(ui::draw_list& out) const override;
};

} // namespace vx
