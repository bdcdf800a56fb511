#include "menu/menu_features.h"

#include "menu/ui_menu.h"

namespace vx {

void add_menu_features(ui_menu& menu) {
    menu.add_tab("open_home", "خانه", "home", menu_page::home);

    // The player's forces

    // Other players

    // The game itself
}

} // namespace vx
