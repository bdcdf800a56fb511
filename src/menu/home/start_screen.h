// What a signed-up player sees once at each launch: the game's name, and the button that starts the menu.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class ui_menu;

class start_screen final : public ui::widget {
public:
    explicit start_screen(ui_menu& menu);

private:
    void draw(ui::draw_list& out) const override;
};

} // namespace vx
