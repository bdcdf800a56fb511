// Selects several of the player's units at once, by a box or by a button, and gives them group cards. While
// the box is armed this lies over the battlefield, so that a drag draws the box and does not move the camera.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

namespace ui {
class button;
}
class strct_obj_base;
class ui_mngr;

class multi_select_controller final : public ui::widget {
public:
    // Adds its three buttons to the screen's actions.
    explicit multi_select_controller(ui_mngr& hud);

    // Ground units in front of the camera, within this part of the screen, and every helicopter.
    void select_objinbox(const ui::rect& box);
    // Ground units anywhere.
    void SelectAllObjects();

private:
    void draw(ui::draw_list& out) const override;
    void arm(bool on);
    void select(const std::function<bool(const strct_obj_base&)>& wanted);
    void setselected(const std::vector<strct_obj_base*>& units);

    ui_mngr& hud;
    ui::button* img_btn_select;
    std::optional<ui::rect> selectionbox;
    std::vector<handle<object>> rings;
};

} // namespace vx
