// The player's supply crates on the home screen, and the panel that shows what one held.
#pragma once

namespace vx {

class ui_menu;

void add_crates(ui_menu& menu);

} // namespace vx
