// The one list of what the menu offers.
#pragma once

namespace vx {

class ui_menu;

// Each feature adds its panels and buttons. Buttons stand in this order, from the right.
void add_menu_features(ui_menu& menu);

} // namespace vx
