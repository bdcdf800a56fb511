// An on/off switch with its caption.
#pragma once

#include "engine/ui/widget.h"

namespace vx::ui {

class toggle : public chained<toggle> {
public:
    toggle(std::string name, std::string caption, bool on = false, std::function<void(bool)> on_change = {});

    // Setting it does not call `on_change`; only the player does.
    toggle& value(bool to);
    bool value() const { return on; }

    std::function<void(bool)> on_change;

private:
    bool is_control() const override { return true; }
    void tapped(const pointer& finger) override;
    void draw(draw_list& out) const override;

    bool on;
    double flipped_at = -1;
};

} // namespace vx::ui
