/*
 * Lists the allies who are online beside the lobby and invites the one whose button is tapped.
 * Visibility hangs on two flags: open, which a chosen slot toggles and a sent invitation clears,
 * and lobby_shown, which follows the page. follow() joins the two.
 */
#include "menu/social/online_allies.h"

#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/social/player_row.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

online_allies::online_allies(ui_menu& menu, bool left) : panel(surface::solid), menu(menu), left(left) {
    named(left ? "online_allies" : "online_allies_right").size(400, 440).margin(24).padding(14, 10);
    anchored(left ? anchor::left : anchor::right).visible(false);
    auto& top = add<row>();
    top.add<icon>("allies", 26, theme::accent);
    top.add<label>("متحدین آنلاین").bold().one_line().grow();
    add<divider>();
    content_listfr = &add<scroll>().gap(6).grow();

    menu.on_invite_slot.subscribe(*this, [this](int slot) {
        // Slots 0 and 1 belong to the left list, 2 and 3 to the right, and other numbers are
        // ignored. For slot 2, slot < 2 is false, so only the list whose left is false reacts.
        if (slot >= 0 && slot <= 3 && (slot < 2) == this->left)
            open_panel_fr();
    });
    menu.on_panel.subscribe(*this, [this](menu_page page) {
        // Set before follow(), which reads it; passing open back leaves that flag as it was.
        lobby_shown = page == menu_page::battle;
        follow(open);
    });
}

void online_allies::follow(bool open_now) {
    open = open_now;
    visible(open && lobby_shown);
}

// Drawn from the online flags as they are now; the game server's answers show at the next opening.
void online_allies::open_panel_fr() {
    follow(!open);
    if (visible())
        pop_in();
    content_listfr->clear();
    for (const pl_data_lite& ally : menu.online().friends_mngr.list_freinds) {
        if (!ally.is_online)
            continue;
        // Sending the invitation hides both lists.
        const auto invite_pl = [this, account = ally.username] {
            menu.sv().invites.send_invite_room(account);
            // Relies on both lists having the same parent; the cast skips other siblings. Since
            // open is cleared too, returning to the lobby does not bring the lists back.
            for (const auto& each : parent()->children())
                if (auto* list = dynamic_cast<online_allies*>(each.get()))
                    list->follow(false);
        };
        content_listfr->add<player_row>(menu, ally.name, ally.xp)
            .add<button>("invite", "دعوت", invite_pl)
            .primary();
    }
    menu.sv().allies.send_reg_online_frlist();
}

} // namespace vx
