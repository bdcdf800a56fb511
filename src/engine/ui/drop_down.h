// A button that opens a list of choices. The entries are named NAME_0, NAME_1 and so on.
#pragma once

#include "engine/ui/button.h"

namespace vx::ui {

class drop_down : public chained<drop_down, button> {
public:
    drop_down(std::string name, std::vector<std::string> choices, int index = 0,
              std::function<void(int)> on_change = {});
    ~drop_down() override;

    // Setting these does not call `on_change`; only the player does.
    drop_down& options(std::vector<std::string> to);
    const std::vector<std::string>& options() const { return choices; }
    drop_down& value(int index);
    bool has_action() const override { return true; }

    std::function<void(int)> on_change;

private:
    void tapped(const pointer& finger) override;
    void draw(draw_list& out) const override;
    void choose(int index);

    std::vector<std::string> choices;
    int current = 0;
    handle<widget> menu;
};

} // namespace vx::ui
