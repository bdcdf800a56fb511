/*
 * Shows the player's stored name, rank and record, as a small chip on the home screen and in full
 * on the profile page. Nothing is updated in place: the events subscribed to here lead to
 * set_first_data_profile, which reads the store again and rebuilds both. Renaming has its own
 * window among the popups, so a rebuild alone leaves it open.
 */
#include "menu/profile/profile_panel.h"

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/profile/rank_medal.h"
#include "menu/profile/ranks_panel.h"
#include "menu/profile/score_board_controller.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

// name goes to the label with the number, not to the tile, so a lookup by name finds the value
// itself.
void add_figure(widget& to, std::string name, std::string symbol, color tint, std::string caption,
                int value) {
    auto& tile = to.add<panel>(surface::card).arrange_as(flow::row).padding(16, 10).grow();
    tile.add<icon>(std::move(symbol), 32, tint);
    tile.add<label>(std::move(caption)).muted().grow();
    tile.add<label>(std::to_string(value)).named(std::move(name)).title();
}

} // namespace

profile_panel::profile_panel(ui_menu& menu)
    : menu_panel(menu, "profile", "پرونده‌ی فرمانده", "user", 760) {
    const auto refresh = [this] { set_first_data_profile(); };
    menu.on_started.subscribe(*this, refresh);
    menu.online().data_mngr.on_record.subscribe(*this, refresh);
    menu.sv().connection.on_login.subscribe(*this, refresh);
    menu.online().support.on_restored.subscribe(*this, refresh);
    menu.online().names.on_rename_answered.subscribe(*this, [this] {
        // The window may be gone already: its close action and the special name path both destroy
        // it.
        if (rename_panel)
            rename_panel->destroy();
        set_first_data_profile();
    });
}

void profile_panel::set_first_data_profile() {
    // Keeps the match's copy of the name in step with the store.
    menu.sv().match.myname = menu.store().GetString("name", "");
    fill_summary();
    fill_details();
}

void profile_panel::fill_summary() {
    const rank_table& ranks = menu.online().ranks;
    const int xp = menu.store().GetInt("xp", 0);
    // The row is made by the home panel, but its whole content is replaced here, so a widget that
    // other code put there would vanish at the next refresh.
    menu.places.profile->clear();
    auto& chip = menu.places.profile->add<panel>().named("open_profile").arrange_as(flow::row);
    chip.padding(10, 6).width(270).on_tap = [this] { menu.show_panel(menu_page::profile); };
    chip.add<rank_medal>(60).display(ranks.rank_of(xp).pic, ranks.progress(xp));
    auto& words = chip.add<column>().gap(0).grow();
    words.add<label>(escape(menu.store().GetString("name", ""))).bold().may_elide();
    words.add<label>(ranks.get_xpname(xp), theme::caption).tint(theme::accent);
    chip.add<icon>("left", 18, theme::muted);
}

void profile_panel::fill_details() {
    const rank_table& ranks = menu.online().ranks;
    const safeCalculator& store = menu.store();
    const int xp = store.GetInt("xp", 0);
    // Removes the old widgets, so a reference to one must not be kept across refreshes.
    body().clear();

    auto& top = body().add<row>().gap(24).padding(8);
    top.add<rank_medal>(164).display(ranks.rank_of(xp).pic, ranks.progress(xp));
    auto& words = top.add<column>().gap(4).grow();
    words.add<label>(escape(store.GetString("name", ""))).title().may_elide();
    words.add<label>(ranks.get_xpname(xp)).heading().tint(theme::accent);
    words.add<progress_bar>(ranks.progress(xp)).height(12);
    words.add<label>("میزان تجربه: " + std::to_string(xp)).muted();

    auto& record = body().add<row>();
    add_figure(record, "txt_wincount", "trophy", theme::good, "برد", store.GetInt("wincount", 0));
    add_figure(record, "txt_loosecount", "skull", theme::danger, "باخت", store.GetInt("loosecount", 0));

    auto& foot = body().add<grid>(3);
    foot.add<button>("rename", "تغییر نام", [this] { ask_for_name(false); }).icon("edit");
    foot.add<button>("special_name", "رزرو نام خاص", [this] { ask_for_name(true); }).icon("crown");
    foot.add<button>("open_ranks", "درجه‌ها", [this] { menu.show_panel(menu_page::ranks); })
        .icon("rank");
}

void profile_panel::ask_for_name(bool special) {
    auto& window = menu.places.popups->add<dialog>("rename_panel", special ? "رزرو نام خاص" : "تغییر نام",
                                                   [this] { rename_panel->destroy(); });
    // Set before a tap can reach the close action above, which destroys the window through this
    // handle.
    rename_panel = window;
    auto& field = window.body().add<text_input>("new_name", "نام").max_length(24);
    // An ordinary rename starts from the present name, a special one from an empty field.
    if (!special)
        field.text(menu.store().GetString("name", ""));
    auto& reply =
        window.body().add<label>("", theme::caption).named("txt_msg_alert_panelchangename").visible(false);
    // Subscribed for the label, not the panel, because the handler writes to this window's own
    // label.
    menu.online().names.on_panel_message.subscribe(
        reply, [&reply](const std::string& text) { reply.text(escape(text)).show(); });

    // An empty name raises an alert and keeps the window open. An ordinary rename keeps it open
    // too, so that reply can show a message, until on_rename_answered closes it. A special name
    // closes it at once.
    const auto send = [this, &field, special] {
        if (field.text().empty())
            return menu.show_alert_msg("نام خالی هست");
        if (!special)
            return menu.online().names.change_name(field.text());
        // Reads the field before the window that holds it is destroyed.
        menu.online().names.chk_special_name_func(field.text());
        rename_panel->destroy();
    };
    field.on_submit = [send](const std::string&) { send(); };
    window.add_button("send", "ثبت", send).primary();
}

// Of these pages only the score board gets a tab here; the chip on the home screen opens the
// profile, and a button in the profile opens the ranks.
void add_profile(ui_menu& menu) {
    menu.add_panel<profile_panel>(menu_page::profile);
    menu.add_panel<ranks_panel>(menu_page::ranks);
    menu.add_panel<score_board_controller>(menu_page::score_board);
    menu.add_tab("open_score_board", "برترین‌ها", "trophy", menu_page::score_board);
}

} // namespace vx
