// The hint that leads the player, step by step, from the armory's tab to the choice of an aircraft's weapon.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class armory_panel;
class ui_menu;
namespace ui {
class label;
}

class learn_use_object final : public ui::widget {
public:
    learn_use_object(ui_menu& menu, const armory_panel& armory);

    // Whether the player has closed it before.
    bool chk_learn_use_missile() const;
    void start_learn_use_airplane_missile();
    // Also ends the sequence.
    void close_learn();

private:
    routine lead();
    bool done(int step) const;
    void show_learn(int step);
    void draw(ui::draw_list& out) const override;

    ui_menu& menu;
    const armory_panel& armory;
    routine_slot start_learn;
    ui::label* txt_step;
    // The name of the widget to tap next.
    std::string pointed_at;
};

} // namespace vx
