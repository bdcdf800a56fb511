// The marker that follows a dragged card over the ground, with the ring of its effect and of its range.
#pragma once

#include "engine/scene.h"

namespace vx {

class card_aim;
class DrawRadiusAroundTurret;
struct line_view;
struct shape_view;

class card_cursor final : public component {
public:
    // `size_action` is the radius of the effect, or 0.
    card_cursor(float size_action, color color_usable)
        : size_action(size_action), color_usable(color_usable) {}

    void show(const card_aim& aim);
    // What the marker says now: usable, on a target, or not.
    color tint() const;
    // Stays for a moment where the card was used, and then goes.
    void linger();

private:
    void awake() override;

    float size_action;
    color color_usable;
    std::vector<shape_view*> marker;
    line_view* draw_size = nullptr;
    DrawRadiusAroundTurret* circle = nullptr;
};

} // namespace vx
