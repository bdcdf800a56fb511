/*
 * Fills the menu by handing the same menu to one feature after another. The order of the calls
 * sets the order of the buttons, so moving a call moves its button. The home screen's news column
 * and the popup layer must exist by then, since some widgets go straight into them.
 */
#include "menu/menu_features.h"

#include "menu/armory/armory_panel.h"
#include "menu/battle/battle_panel.h"
#include "menu/clan/clan_panel.h"
#include "menu/crates/crate_row.h"
#include "menu/factions/faction_panel.h"
#include "menu/news/news_banner.h"
#include "menu/profile/profile_panel.h"
#include "menu/rewards/battle_pass_panel.h"
#include "menu/rewards/referral_panel.h"
#include "menu/settings_panel.h"
#include "menu/sign_in/login_mngr.h"
#include "menu/social/allies_panel.h"
#include "menu/social/chat_mngr_global.h"
#include "menu/social/invitation_tray.h"
#include "menu/social/last_results_panel.h"
#include "menu/social/online_allies.h"
#include "menu/support/support_panel.h"
#include "menu/ui_menu.h"

namespace vx {

void add_menu_features(ui_menu& menu) {
    menu.add_tab("open_home", "خانه", "home", menu_page::home);

    // The player's forces
    add_factions(menu);
    add_armory(menu);
    add_crates(menu);
    add_battle(menu);

    // Other players
    add_sign_in(menu);
    // The banner's constructor also adds the news inbox to places.popups, ahead of the popups
    // added below.
    menu.places.news->add<news_banner>(menu);
    add_allies(menu);
    add_clan(menu);
    add_world_chat(menu);
    add_battle_pass(menu);
    add_referrals(menu);
    add_last_results(menu);
    // Two separate widgets that differ in the flag alone.
    menu.places.popups->add<online_allies>(menu, true);
    menu.places.popups->add<online_allies>(menu, false);
    menu.places.popups->add<invitation_tray>(menu);

    // The game itself
    add_profile(menu);
    add_support(menu);
    add_settings(menu);
}

} // namespace vx
