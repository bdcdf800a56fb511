// Turns the moves of each finger into presses, taps, drags and drops on widgets.
#pragma once

#include <map>

#include "engine/ui/widget.h"

namespace vx::ui {

class touch_router {
public:
    explicit touch_router(widget& root) : root(root) {}

    // The topmost widget that stops a touch at this point, or null.
    widget* blocker_at(vec2 point) const { return blocker_in(root, point); }

    void down(const pointer& finger);
    void move(const pointer& finger);
    // True when it was a tap meant for the world.
    bool up(const pointer& finger);
    // Lets go with no tap, drop or end of drag.
    void cancel(const pointer& finger);

private:
    struct gesture {
        handle<widget> pressed, dragging;
        std::vector<handle<widget>> hovered;
        bool holds_press = false, travelled = false, reaches_world = false;
    };

    static widget* blocker_in(widget& tree, vec2 point);
    static widget* choose_dragged(widget* pressed, vec2 travel);
    static void release_press(gesture& touch);
    static void hover(std::vector<handle<widget>>& hovered, widget* over, const pointer& finger);

    widget& root;
    std::map<int, gesture> gestures;
};

} // namespace vx::ui
