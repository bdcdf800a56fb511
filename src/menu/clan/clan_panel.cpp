/*
 * Shows the clan card and the member list, each rebuilt from the clan manager's data when its own
 * event fires. Opening the tab only starts the manager; the page comes to the front when on_clan
 * arrives. The owner also gets a button in the panel's head that opens the editor.
 */
#include "menu/clan/clan_panel.h"

#include "core/myfunc_helper.h"
#include "engine/ui/ui.h"
#include "menu/clan/clan_banner.h"
#include "menu/clan/clan_editor.h"
#include "menu/format_number.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

std::string record_text(int wins, int losses) {
    return "برد: " + std::to_string(wins) + " | باخت: " + std::to_string(losses);
}

// The member rows' status marks.
constexpr color onlineColor{0, 1, 0, 1}, offlineColor{0.5f, 0.5f, 0.5f, 1};

} // namespace

void add_clan(ui_menu& menu) {
    menu.add_panel<clan_panel>(menu_page::clan);
    // The lock is tested again at the tap, and a locked clan gets a message instead of a request.
    auto& tab = menu.add_tab("open_clan", "کلن", "clan", menu_page::clan, [&menu] {
        if (myfunc_helper::chk_clan_lock(menu.store()))
            menu.show_alert_msg(menu_text::not_available);
        else
            menu.online().clans.start();
    });
    menu.on_locks.subscribe(tab, [&] { tab.locked(myfunc_helper::chk_clan_lock(menu.store())); });
}

clan_panel::clan_panel(ui_menu& menu) : menu_panel(menu, "clan", "کلن", "clan"), clans(menu.online().clans) {
    auto& sides = body().add<row>().grow().align_items(align::stretch).gap(16);
    clanInfoPanel = &sides.add<panel>(surface::card).named("clan_card").width(420).padding(12).gap(5);
    memberListContent = &sides.add<scroll>().named("members").grow().gap(6);
    // Every on_clan brings this page to the front, not only the one that follows the tab. The card
    // is filled first, so the page is never shown with the previous clan. The member is reached
    // through this->, because plain "menu" would name the constructor's parameter, which isn't
    // captured.
    clans.on_clan.subscribe(*this, [this] {
        UpdateClanUI();
        this->menu.show_panel(menu_page::clan);
    });
    clans.on_members.subscribe(*this, [this] { UpdateMembersListUI(); });
}

// Needs a current clan, which is read without a test, so call it only once the manager holds one.
void clan_panel::UpdateClanUI() {
    const ClanData& clan = *clans.currentClan;
    widget& card = *clanInfoPanel;
    card.clear();
    card.add<clan_banner>(clan.pic, clan.bg_pic).min_size(0, 110).grow();
    // Names and mottos are free text and labels read markup, so they are escaped to show as they
    // were typed.
    card.add<label>(escape(clan.displayname)).title().centered().may_elide();
    card.add<label>(clan.details.empty() ? "بدون شعار" : escape(clan.details), 18)
        .muted()
        .centered()
        .max_height(72);
    card.add<divider>().margin({.top = 4, .bottom = 4});

    const auto add_fact = [&](const char* symbol, std::string text) {
        auto& line = card.add<row>();
        line.add<icon>(symbol, 22, theme::accent);
        line.add<label>(std::move(text), 18).may_elide().grow();
    };
    add_fact("crown", "سازنده: " + escape(clan.owner_displayname));
    add_fact("allies", "اعضا: " + std::to_string(clan.member_count) + " نفر");
    add_fact("trophy", record_text(clan.win, clan.loose));
    add_fact("calendar", "تاریخ تأسیس: " + escape(ClanManager::FormatDate(clan.created_at)));

    // Cleared every time, or each on_clan would add another button, and one would stay after the
    // player stopped being the owner.
    head().clear();
    if (clans.is_clan_owner(menu.online().host.account_id()))
        head()
            .add<button>("edit_clan", "ویرایش", [this] { menu.places.popups->add<clan_editor>(clans); })
            .icon("edit", 22);
}

void clan_panel::UpdateMembersListUI() {
    memberListContent->clear();
    for (const ClanMember& member : clans.currentClanMembers.data.members) {
        auto& line = memberListContent->add<panel>(surface::card).arrange_as(flow::row).padding(10, 6);
        line.add<label>(escape(member.displayname)).named("memberNameText").bold().may_elide().grow();
        auto& figures = line.add<column>().gap(0).width(190);
        figures.add<label>("XP: " + FormatNumber(member.xp), 18).named("memberXPText").one_line().centered();
        figures.add<label>(record_text(member.wincount, member.loosecount), theme::caption)
            .named("memberStatsText")
            .muted()
            .one_line()
            .centered();
        // Only 1 counts as online; any other number shows as offline.
        const bool online = member.is_online == 1;
        line.add<image>(online ? onlineColor : offlineColor, 6).named("statusIndicator").size(12);
        line.add<label>(online ? "آنلاین" : "آفلاین", 18).named("memberStatusText").one_line().width(60);
    }
}

} // namespace vx
