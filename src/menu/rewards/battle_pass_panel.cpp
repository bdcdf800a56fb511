/*
 * Puts the battle pass into the menu and draws it from the state that the online service keeps. A
 * tap on the shortcut runs some checks and calls the service's Starter(); the panel itself is
 * shown when on_open is raised. Taps on tiers and items go to the service too, and its on_changed
 * event makes refresh() clear and rebuild all three areas, so the panel holds no selection of its
 * own. Unlocked items and gained stock arrive as separate events and appear as popups outside the
 * panel.
 */
#include "menu/rewards/battle_pass_panel.h"

#include "core/art/model_library.h"
#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/crates/crate_row.h"
#include "menu/factions/faction_emblem.h"
#include "menu/factions/faction_table.h"
#include "menu/format_number.h"
#include "menu/reward_notice.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

// A missing key reads as 0, which leaves the pass open. The shortcut's lock mark and the check on
// a tap both use this, so they agree on the rule.
bool is_locked(const ui_menu& menu) {
    return menu.store().GetInt("battle_pass_lock", 0) == 1;
}

// The first check that fails decides the message: lock, then start-up data, then guest account.
// The connecting message and the request come after all three, so a refused tap sends nothing.
void open_panel_battle_pass(ui_menu& menu) {
    online_services& online = menu.online();
    if (is_locked(menu))
        return menu.show_alert_msg(menu_text::not_available);
    if (!online.startup.all_data_recived)
        return menu.show_alert_msg("اطلاعات ضروری هنوز کامل دریافت نشده اند");
    if (online.host.is_guest())
        return menu.refuse_guest();
    menu.show_alert_msg(online_text::connecting);
    online.battle_pass.Starter();
}

std::string amount_of(const strct_item_local& item) {
    // A unit or a skin is either owned or not, so a count would say nothing; other kinds show
    // theirs, such as 50 followed by the word for pieces.
    const bool unlocks = item.type_battle_reward == battle_reward_type::unit ||
                         item.type_battle_reward == battle_reward_type::skin;
    return unlocks ? "آیتم جدید" : std::to_string(item.count) + " عدد";
}

void add_track_mark(widget& to, const std::string& track) {
    // Any other track name leaves the row without a mark.
    if (track == "free")
        to.add<label>("رایگان", 14).tint(theme::good).one_line();
    else if (track == "silver" || track == "gold")
        to.add<icon>("ticket", 24, track == "gold" ? theme::accent : rgb(0xcfd8e3));
}

} // namespace

void add_battle_pass(ui_menu& menu) {
    menu.add_panel<battle_pass_panel>(menu_page::battle_pass);
    auto& way_in =
        menu.add_shortcut("open_battle_pass", "بتل پس", "ticket", [&menu] { open_panel_battle_pass(menu); });
    // The mark is worked out again each time on_locks is raised, since the stored lock can change
    // after the shortcut is made.
    menu.on_locks.subscribe(way_in, [&] { way_in.locked(is_locked(menu)); });
    menu.online().battle_pass.on_open.subscribe(menu, [&menu] { menu.show_panel(menu_page::battle_pass); });
}

battle_pass_panel::battle_pass_panel(ui_menu& menu)
    : menu_panel(menu, "battle_pass", "بتل پس", "ticket"), pass(menu.online().battle_pass) {
    tiers = &head().add<scroll>(scrolling::sideways).grow().gap(8);
    auto& sides = body().add<row>().grow().align_items(align::stretch).gap(14);
    items = &sides.add<grid>(4).grow(2.5f);
    viewer = &sides.add<panel>(surface::well).named("pass_viewer").grow().padding(14).gap(4);

    pass.on_changed.subscribe(*this, [this] { refresh(); });
    pass.on_unlocked.subscribe(*this, [this](const strct_item_local& item) { announce(item, " باز شد"); });
    // The lambda captures this alone, and inside the constructor a bare menu would name the
    // parameter, so the member has to be reached through this->menu.
    pass.on_stock_gained.subscribe(*this, [this](const strct_item_local& item, int before) {
        add_picture(battle_pass_supply(this->menu, item.displayname, before, item.count), item);
    });
}

// The notice is made first because its stage is where the picture goes.
void battle_pass_panel::announce(const strct_item_local& item, std::string outcome) {
    add_picture(menu.places.popups->add<reward_notice>(item.displayname, std::move(outcome)).picture(), item);
}

// Shared by the item tiles, the viewer and the popups. An item that the catalogue does not know
// gets a sticker icon, so the caller's widget is not left empty.
void battle_pass_panel::add_picture(widget& to, const strct_item_local& item) const {
    const catalogue_entry* entry = menu.world().service<const catalogue>().find(item.entry);
    if (!entry) {
        to.add<icon>("sticker", 92, theme::accent).anchored(anchor::center);
        return;
    }
    const model_ptr model = menu.world().service<model_library>().get(entry->model);
    auto& picture = to.add<model_picture>(model);
    // The cast turns a negative skin into a huge number, so one comparison rejects both negative
    // and too large indices, and the model is then added without a skin being set.
    if (std::size_t(item.skin) < model->skins.size())
        picture.skin(model->skins[item.skin]);
}

// Everything is cleared before the check for a selection, so without one the panel is blank and
// not stale. That check must also come before the lines that index all_tires with
// last_select_tire, and before show_selected(), which dereferences selected().
void battle_pass_panel::refresh() {
    for (widget* each : {tiers, items, viewer})
        each->clear();
    if (!pass.selected())
        return;
    for (int tier = 0; tier < int(pass.all_tires.size()); ++tier)
        add_tier_button(tier);
    for (int index = 0; index < int(pass.all_tires[pass.last_select_tire].items.size()); ++index)
        add_item_button(index);
    show_selected();
}

void battle_pass_panel::add_tier_button(int tier) {
    // The first two tiers keep their names even when locked. Later ones show a number two lower
    // than their position, or just the lock: tier 5 reads 4 once it is open.
    const bool locked = pass.is_locked(pass.all_tires[tier]);
    const std::string caption = tier == 0   ? "آغاز"
                                : tier == 1 ? "آمادگی"
                                : locked    ? ""
                                            : std::to_string(tier - 1);
    tiers->add<button>("tier_" + std::to_string(tier), caption, [this, tier] { pass.select_tire(tier); })
        .icon(locked ? "lock" : "", 20)
        .selected(tier == pass.last_select_tire)
        .width(124);
}

// Expects last_select_tire to be a valid tier and index to lie within its items, as the loop in
// refresh() ensures.
void battle_pass_panel::add_item_button(int index) {
    const strct_base_item& item = pass.all_tires[pass.last_select_tire].items[index];
    auto& tile = items->add<panel>(surface::card).named("item_" + std::to_string(index)).height(248).gap(4);
    tile.highlight(index == pass.last_select_item ? theme::accent : theme::none);
    // The tile passes on its index and nothing more. Whether the tap selects or also claims is up
    // to the service; the panel learns of the result through its events.
    tile.on_tap = [this, index] { pass.select_item(index); };

    auto& top = tile.add<row>().height(24).justify(align::stretch);
    top.add<faction_emblem>(menu.all_country().find(item.item_local.faction), 28);
    add_track_mark(top, item.item_local.tier);
    add_picture(tile.add<stack>().grow(), item.item_local);
    tile.add<label>(amount_of(item.item_local), 18).bold().centered().one_line();

    auto& foot = tile.add<panel>(surface::well)
                     .arrange_as(flow::row)
                     .justify(align::center)
                     .padding(10, 0)
                     .gap(6)
                     .height(34);
    // The foot tells the three states apart: a check for claimed, a filled accent strip inviting a
    // tap for claimable, and a lock with a progress bar for unreached. There is no default case,
    // so a new state would leave the foot empty until it is handled here.
    switch (pass.state_of(item)) {
    case pass_item_state::claimed:
        foot.add<icon>("check", 18, theme::good);
        foot.add<label>("دریافت شده", theme::caption).tint(theme::good).one_line();
        break;
    case pass_item_state::claimable:
        foot.fill(theme::accent)
            .add<label>("دریافت با کلیک", theme::caption)
            .bold()
            .tint(theme::on_accent)
            .one_line();
        break;
    case pass_item_state::unreached:
        foot.add<icon>("lock", 16, theme::muted);
        foot.add<progress_bar>(pass.progress_of(pass.last_select_tire, index)).height(10).grow();
    }
}

// Call it only with an item selected, since selected() is dereferenced unchecked. The viewer must
// have been cleared before, as the widgets are appended.
void battle_pass_panel::show_selected() {
    const strct_item_local& item = pass.selected()->item_local;
    add_picture(viewer->add<stack>().grow(), item);
    viewer->add<label>(escape(item.displayname)).named("txt_item_description").heading().centered();
    viewer->add<label>(amount_of(item), 18).tint(theme::accent).centered();
    viewer->add<divider>().margin({.top = 6, .bottom = 6});
    const auto add_figure = [this](const char* caption, int xp) {
        auto& line = viewer->add<row>().justify(align::stretch);
        line.add<label>(caption, 18).muted().one_line();
        line.add<label>(FormatNumber(xp), 18).bold().one_line();
    };
    // The xp needed and the player's own stand one above the other for comparison. The second is
    // read from the store at each rebuild.
    add_figure("تجربه‌ی لازم", item.xp_required);
    add_figure("تجربه‌ی شما", menu.store().GetInt("xp", 0));
}

} // namespace vx
