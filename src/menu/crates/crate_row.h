// The player's supply crates on the home screen, and the panel that shows what one held.
#pragma once

#include <string_view>

namespace vx {

class ui_menu;
namespace ui {
struct stack;
}

void add_crates(ui_menu& menu);
// The same panel with one row, for a stock that the battle pass gave: what the stock held before, and the
// gain. Gives the row's picture to fill.
ui::stack& battle_pass_supply(ui_menu& menu, std::string_view name, int before, int count);

} // namespace vx
