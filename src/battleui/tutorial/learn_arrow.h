// The tutorial's pointer. It shows the next touch on the way to its target: the minimap while a place is out
// of sight, a building or unit until it is selected, and then the control, with the path of its drag.
#pragma once

#include "battleui/tutorial/lesson.h"
#include "engine/ui/widget.h"

namespace vx {

class ui_mngr;

class learn_arrow final : public ui::widget {
public:
    struct gesture {
        ui::rect touch;
        std::optional<vec2> drag_to;
    };

    explicit learn_arrow(ui_mngr& hud);

    void point_at(learn_target to);
    // Nothing when it points nowhere.
    std::optional<gesture> shown_gesture;

private:
    void attached() override;
    void draw(ui::draw_list& out) const override;
    std::optional<gesture> next_gesture();
    std::optional<vec2> in_sight(vec3 place) const;
    gesture lead_to(vec3 place) const;
    ui::widget* find_control();

    ui_mngr& hud;
    learn_target target;
    handle<ui::widget> revealed;
};

} // namespace vx
