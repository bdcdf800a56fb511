// The row of buttons that open the faction's fast bars. It rebuilds the open bar after each of its cards.
#pragma once

#include "battleui/fast_bar/fast_bar.h"
#include "engine/ui/ui.h"

namespace vx {

class fast_action_buttons final : public ui::row {
public:
    explicit fast_action_buttons(pl_controller& myplctrl);

private:
    void show_fast_item(std::size_t index);

    pl_controller& myplctrl;
    const std::vector<fast_bar> bars;
    std::vector<ui::button*> list_ui;
};

} // namespace vx
