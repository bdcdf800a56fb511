#include "menu/social/allies_panel.h"

#include "battleui/section_card.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/social/player_row.h"
#include "menu/support/support_widgets.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

void add_allies(ui_menu& menu) {
    menu.add_panel<allies_panel>(menu_page::allies);
    auto& tab = menu.add_tab("open_allies", "متحدین", "allies", menu_page::allies, [&menu] {
        if (menu.online().host.is_guest())
            return menu.refuse_guest();
        menu.online().friends_mngr.GetFriendsList();
        menu.show_panel(menu_page::allies);
    });
    tab.each_frame([&tab, &link = menu.sv().allies] { tab.dot(link.have_fr_req); });
}

allies_panel::allies_panel(ui_menu& menu) : menu_panel(menu, "allies", "متحدین", "allies") {
    auto& sides = body().add<row>().grow().align_items(align::stretch).gap(16);
    auto& lists = sides.add<column>().grow(1.25f);
    selected_list_mode =
        &lists.add<tabs>("ally_list", std::vector<std::string>(2), [this](int) { show_lists(); });
    content_frlist_and_reqlist = &lists.add<scroll>().named("ally_rows").gap(6).grow();

    auto& tools = sides.add<column>().grow();
    identifiers = &tools.add<section_card>("شناسه‌های شما", "user").add<column>().gap(8);
    add_search(tools.add<section_card>("جستجوی بازیکن", "search").grow());

    FriendsManager& friends = menu.online().friends_mngr;
    friends.on_lists_changed.subscribe(*this, [this] { show_lists(); });
    friends.on_search_result.subscribe(*this, [this](const std::optional<pl_data_lite>& found) {
        if (found)
            show_result_search(*found);
        else
            content_search_player->clear();
    });
}

void allies_panel::add_search(widget& to) {
    auto& line = to.add<row>();
    auto& code = line.add<text_input>("inp_searchcode", "کد یا شناسه‌ی بازیکن")
                     .max_length(254)
                     .grow();
    code.on_submit = [this](const std::string& typed) {
        if (typed.empty())
            menu.show_alert_msg("شناسه نباید خالی باشد");
        else
            menu.sv().allies.send_search_pl(typed);
    };
    line.add<button>("search_pl", "جستجو", [&code] { code.on_submit(code.text()); }).primary();
    content_search_player = &to.add<column>().named("search_result");
}

void allies_panel::opened() {
    content_search_player->clear();
    identifiers->clear();
    add_copy_row(*identifiers, menu, "copy_mycode", "کد بازیکن",
                 menu.store().GetString("player_uniqe_code", ""));
    add_copy_row(*identifiers, menu, "copy_myemail", "شناسه‌ی حساب",
                 menu.store().GetString("email", ""));
    selected_list_mode->value(frlist);
    show_lists();
}

void allies_panel::show_lists() {
    const FriendsManager& friends = menu.online().friends_mngr;
    const auto &allies = friends.list_freinds, &requests = friends.list_reqfreinds;
    selected_list_mode->tab(frlist).text(" متحدين فعلي " + std::to_string(allies.size()) + "/20");
    selected_list_mode->tab(reqglist)
        .text(" پيشنهاد هاي دريافتي اتحاد " + std::to_string(requests.size()))
        .icon(requests.empty() ? "" : "bell", 22);

    widget& list = *content_frlist_and_reqlist;
    list.clear();
    if (selected_list_mode->value() == frlist) {
        for (const pl_data_lite& each : allies)
            add_ally(each);
    } else {
        for (const pl_data_lite& each : requests)
            add_request(each);
    }
}

void allies_panel::add_ally(const pl_data_lite& ally) {
    const auto remove = [this, other = ally.username] { menu.online().friends_mngr.RemoveFriend(other); };
    auto& line = content_frlist_and_reqlist->add<player_row>(menu, ally.name, ally.xp);
    line.add<button>("remove", "حذف", remove).icon("trash", 22);
}

void allies_panel::add_request(const pl_data_lite& asker) {
    FriendsManager& friends = menu.online().friends_mngr;
    auto& line = content_frlist_and_reqlist->add<player_row>(menu, asker.name, asker.xp);
    const auto answer = [&friends, &line, other = asker.username](bool yes) {
        yes ? friends.AcceptFriendRequest(other) : friends.RejectFriendRequest(other);
        line.destroy();
    };
    line.add<button>("accept", "قبول", [answer] { answer(true); }).icon("check", 22).primary();
    line.add<button>("reject", "رد", [answer] { answer(false); }).icon("close", 20);
}

void allies_panel::show_result_search(const pl_data_lite& found) {
    content_search_player->clear();
    auto& line = content_search_player->add<player_row>(menu, found.name, found.xp, surface::well);
    line.add<label>(escape(found.uniqe_code), theme::caption).muted().one_line();
    line.add<button>("addfriend", "درخواست اتحاد",
                     [this, other = found.username] { menu.sv().allies.send_fr_req(other); })
        .font_size(18)
        .padding(14, 4)
        .primary();
}

} // namespace vx
