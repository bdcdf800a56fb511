// Selects several of the player's units at once, by a box or by a button, and gives them group cards. While
// the box is armed this lies over the battlefield, so that a drag draws the box and does not move the camera.
#pragma once

#include "core/objects/uniq_id.h"
#include "engine/handle.h"
#include "engine/ui/widget.h"

namespace vx {

namespace ui {
class button;
}
class card_holder;
class Iselctable;
class strct_obj_base;
class ui_mngr;

class multi_select_controller final : public ui::widget {
public:
    // Adds its three buttons to the screen's actions.
    explicit multi_select_controller(ui_mngr& hud);

    // Arms the box: the next drag draws it.
    void turn_active_multi_select();
    // Own ground units and helicopters in front of the camera, within this part of the screen.
    void select_objinbox(const ui::rect& box);
    // Own ground units anywhere.
    void SelectAllObjects();
    // Own ground units and helicopters that the camera shows.
    void SelectAllObjectsInViewport();

    bool active_multiselect() const { return visible(); }
    color button_tint() const;

private:
    struct member {
        handle<card_holder> unit;
        Iselctable* selectable;
    };
    enum class count_text { timer, price };

    void draw(ui::draw_list& out) const override;
    void arm(bool on);
    void select(bool with_helicopters, const std::function<bool(const strct_obj_base&)>& wanted);
    void show_group(bool by_health, count_text count);

    ui_mngr& hud;
    ui::button* img_btn_select;
    // The button's colour when it was made, which a drawn box restores.
    color dif_color_btn_select;
    std::optional<ui::rect> selectionbox;
    std::vector<member> selectedObjects;
    std::vector<uniq_id> selectedObjectsuniqid;
};

} // namespace vx
