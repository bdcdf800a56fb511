// The tutorial: one instruction at a time. A plain step waits for its button, and an action step for the
// deed.
#pragma once

#include "battleui/tutorial/lesson.h"
#include "engine/scene.h"

namespace vx {

namespace ui {
class button;
class label;
class widget;
} // namespace ui
class learn_arrow;
class pl_controller;
class strct_obj_base;
class ui_mngr;

class learn final : public component {
public:
    explicit learn(ui_mngr& hud);

private:
    void awake() override;
    void start_learn();
    void add_panel();
    void show_learn(std::size_t nm);
    void iknow();
    routine show_act(learn_act act);
    bool is_done(learn_act act) const;
    routine place_opponents();

    ui_mngr& hud;
    pl_controller& player;
    const std::vector<mylearn> all_learn;
    std::size_t nm_learn = 0;

    ui::widget* img_bg_learn = nullptr;
    ui::label* txt_learn = nullptr;
    ui::button* btn_iknow = nullptr;
    learn_arrow* arrow = nullptr;
    // What stood when the opponents had placed their buildings.
    std::vector<handle<strct_obj_base>> watched;
};

} // namespace vx
