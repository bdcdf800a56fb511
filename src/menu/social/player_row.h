// One player in a list: name and rank. Whoever makes it adds the buttons after these.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

class ui_menu;

struct player_row : ui::chained<player_row, ui::panel> {
    // The name is plain text.
    player_row(const ui_menu& menu, std::string_view name, int xp, ui::surface look = ui::surface::card);
};

} // namespace vx
