/*
 * Fills the home screen's crate row from the player's record and shows what an opened crate gave.
 * The row is thrown away and built anew on each new record, pause change and reward, so the
 * buttons needn't update their own state. Rewards arrive from supply_mngr, and the battle pass
 * borrows the same panel for a single row.
 */
#include "menu/crates/crate_row.h"

#include "core/art/model_library.h"
#include "core/content/catalogue.h"
#include "engine/device/app_lifecycle.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/crates/supply_btn.h"
#include "menu/crates/supply_mngr.h"
#include "menu/factions/faction_emblem.h"
#include "menu/factions/faction_table.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

// The time left is worked out from the clock at each call, so a rebuild also sets a countdown
// right that has fallen behind.
void set_data_supply(ui_menu& menu) {
    const date_time now = std::chrono::floor<date_time::duration>(std::chrono::system_clock::now());
    menu.places.crates->clear();
    for (const supply_row& crate : supply_rows(menu.online().data_mngr.pl, now))
        menu.places.crates->add<supply_btn>(menu, crate);
}

// One row of the reward panel: its picture is left to the caller.
stack& add_supply_slot_view(widget& to, const std::string& name_markup, const std::string& amount_markup) {
    // The picture grows to take the height that the two lines of text leave it. Both texts are
    // read as markup, so the caller escapes what needs it.
    auto& tile = to.add<panel>(surface::card).named("supply_slot").size(164, 148).padding(8, 6).gap(0);
    auto& picture = tile.add<stack>().grow();
    tile.add<label>(name_markup, theme::caption).centered().one_line();
    tile.add<label>(amount_markup, 22).bold().centered().one_line();
    return picture;
}

void add_supply_slot_view(ui_menu& menu, widget& to, const supply_gain& gain) {
    const auto& [item, amount] = gain;
    const strct_country_item& faction = menu.all_country()[item.faction];
    const std::string item_name =
        item.weapon ? escape(item.weapon->name) : "استیکر " + menu.all_country().name(item.faction);
    auto& picture = add_supply_slot_view(to, item_name, "+" + std::to_string(amount));
    // A gain without a weapon is a sticker of its faction, drawn as an icon in the faction's tint
    // instead of a model.
    if (item.weapon)
        picture.add<model_picture>(menu.world().service<const model_library>().get(item.weapon->model))
            .trim(faction.tint);
    else
        picture.add<icon>("sticker", 56, faction.tint).anchored(anchor::center);
    picture.add<faction_emblem>(&faction, 26).anchored(anchor::top_right);
}

// Shows the panel with no rows yet; the rows come in one after another.
widget& open_panel_reward(ui_menu& menu) {
    auto& window = menu.places.popups->add<dialog>("panel_reward", "غنائم", action(), 906);
    auto& base_reward = window.body().add<wrap>().justify(align::center);
    window.add_button("ok", "باشه", [&window] { window.destroy(); }).primary();
    return base_reward;
}

void show_panel_reward(ui_menu& menu, const std::vector<supply_gain>& gains) {
    widget& base_reward = open_panel_reward(menu);
    for (const supply_gain& gain : gains)
        add_supply_slot_view(menu, base_reward, gain);
}

} // namespace

// Stock 5 with a gain of 3 reads "5+3", the gain in green. The name is escaped but the amount is
// not, since its colour tag must work. Fill the picture at once: the OK button destroys the window
// and the picture with it.
stack& battle_pass_supply(ui_menu& menu, std::string_view name, int before, int count) {
    widget& base_reward = open_panel_reward(menu);
    stack& picture =
        add_supply_slot_view(base_reward, escape(name),
                             std::to_string(before) + "<color=green>+" + std::to_string(count) + "</color>");
    return picture;
}

void add_crates(ui_menu& menu) {
    const auto rebuild = [&menu] { set_data_supply(menu); };
    rebuild();
    menu.online().data_mngr.on_record.subscribe(menu, rebuild);
    // The countdown stands still while the game is paused.
    menu.world().service<app_lifecycle>().on_pause.subscribe(menu, [rebuild](bool) { rebuild(); });
    // Asking for the manager also makes it if there is none yet, so building the row is enough to
    // have opened crates handled.
    supply_mngr::of(menu.world()).on_reward.subscribe(menu, [&menu](const std::vector<supply_gain>& gains) {
        set_data_supply(menu);
        menu.close_panel_alert_msg();
        // An empty reward still refreshes the row and closes the message, but opens no panel.
        if (!gains.empty())
            show_panel_reward(menu, gains);
    });
}

} // namespace vx
