#include "menu/menu_features.h"

#include "menu/battle/battle_panel.h"
#include "menu/factions/faction_panel.h"
#include "menu/profile/profile_panel.h"
#include "menu/settings_panel.h"
#include "menu/support/support_panel.h"
#include "menu/ui_menu.h"

namespace vx {

void add_menu_features(ui_menu& menu) {
    menu.add_tab("open_home", "خانه", "home", menu_page::home);

    // The player's forces
    add_factions(menu);
    add_battle(menu);

    // Other players

    // The game itself
    add_profile(menu);
    add_support(menu);
    add_settings(menu);
}

} // namespace vx
