#include "menu/social/online_allies.h"

#include <algorithm>

#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/social/player_row.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

online_allies::online_allies(ui_menu& menu) : panel(surface::solid), menu(menu) {
    named("online_allies").size(400, 440).margin(24).padding(14, 10).visible(false);
    auto& top = add<row>();
    top.add<icon>("allies", 26, theme::accent);
    top.add<label>("متحدین آنلاین").bold().one_line().grow();
    top.add<button>("close", "", [this] { hide(); }).icon("close", 22).quiet();
    add<divider>();
    content_listfr = &add<scroll>().gap(6).grow();

    menu.on_invite_slot.subscribe(*this, [this](int slot) { open_list_fr(slot); });
    menu.on_panel.subscribe(*this, [this](menu_page) { hide(); });
    menu.online().friends_mngr.on_lists_changed.subscribe(*this, [this] { fill_list(); });
}

void online_allies::open_list_fr(int slot) {
    const anchor side = slot < 2 ? anchor::left : anchor::right;
    if (visible() && layout().anchor == side)
        return hide();
    if (menu.online().host.is_guest())
        return menu.refuse_guest();
    anchored(side).show();
    pop_in();
    fill_list();
    menu.sv().allies.send_reg_online_frlist();
}

void online_allies::fill_list() {
    auto online = menu.online().friends_mngr.list_freinds;
    std::erase_if(online, [](const pl_data_lite& ally) { return !ally.is_online; });
    // The server confirms each ally just as the list opens; new rows would lose a tap that has begun.
    if (!online.empty() && std::ranges::equal(online, listed, {}, &pl_data_lite::username))
        return;
    content_listfr->clear();
    listed.clear();
    for (const pl_data_lite& ally : online) {
        listed.push_back(ally.username);
        const auto invite_pl = [this, account = ally.username] {
            hide();
            menu.sv().invites.send_invite_room(account);
        };
        content_listfr->add<player_row>(menu, ally.name, ally.xp)
            .add<button>("invite", "دعوت", invite_pl)
            .primary();
    }
}

} // namespace vx
