// A bar of choices, one of which is chosen. Its buttons are named NAME_0, NAME_1 and so on.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

class button;

class tabs : public chained<tabs> {
public:
    tabs(std::string name, const std::vector<std::string>& captions, std::function<void(int)> on_change = {});

    // Setting it does not call `on_change`; only the player does.
    tabs& value(int index);
    int value() const { return current; }
    // For an icon, a lock or a badge.
    button& tab(int index) const { return *buttons.at(index); }

    std::function<void(int)> on_change;

private:
    void draw(draw_list& out) const override;

    std::vector<button*> buttons;
    int current = 0;
};

} // namespace vx::ui
