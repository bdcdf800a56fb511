// Picks a number from a range. The low end is on the right, unless it is set `left_to_right`.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

class slider : public chained<slider> {
public:
    slider(std::string name, float low, float high, float value, std::function<void(float)> on_change = {});

    // Setting it does not call `on_change`; only the player does.
    slider& value(float to);
    float value() const { return current; }
    // The player's choice snaps to multiples of this above the low end.
    slider& step(float to) { return increment = to, *this; }

    std::function<void(float)> on_change;

private:
    bool takes_drags() const override { return true; }
    void tapped(const pointer& finger) override { dragged(finger); }
    void dragged(const pointer& finger) override;
    void draw(draw_list& out) const override;
    float x_at(float share) const;

    float low, high, current = 0, increment = 0;
};

} // namespace vx::ui
