/*
 * Draws the screen on which the slots of an airport get their aircraft, drone or helicopter, and a
 * shelter its missile. A tap writes the chosen number to the settings store first, and `selected`
 * then redraws the lists and the stage by reading the store back, so the widgets hold no choice of
 * their own. `nm_select_item` names the slot being edited, and `missile_viewer` decides whether
 * the stage shows an aircraft or its weapon alone. `open_customize_airport` has to come before a
 * selection or a refresh, since it fills `slots`, which `slot` indexes unchecked.
 */
#include "menu/armory/airport_customizer.h"

#include <algorithm>

#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/armory/ability_panel.h"
#include "menu/armory/ability_sheet.h"
#include "menu/armory/armory_tree.h"
#include "menu/armory/item_list.h"
#include "menu/armory/item_stage.h"
#include "menu/armory/model_viewer.h"
#include "menu/factions/faction_table.h"
#include "menu/ui_menu.h"
#include "units/air/aircraft_load.h"

namespace vx {

using namespace ui;

namespace {

using kind = deck_place::kind;

// Read by `customize_viewed` and set to 1 by `open_customize_airport`. Under another key, a player
// who has already opened the customisation would count as new again.
constexpr char viewed_key[] = "customize_viewed";

// The experience figures are totals from zero, not steps between levels. They have to ascend,
// because `lvl_airplane_of` stops at the first one that is not reached.
const strct_lvl_airplane all_lvl_airplane[] = {{"تازه‌کار", 1000},
                                               {"ورزیده", 5000},
                                               {"کهنه‌کار", 20000},
                                               {"خلبان ارشد", 60000},
                                               {"استاد پرواز", 150000}};

// Indices count from 0 and names from 1, so index 0 reads as 1.
std::string name_of(const deck_place& slot) {
    const char* word = slot.holds == kind::aircraft ? "آشیانه "
                       : slot.holds == kind::drone  ? "پهپاد "
                                                    : "هلیکوپتر ";
    return word + std::to_string(slot.index + 1);
}

} // namespace

bool customize_viewed(const safeCalculator& store) {
    return store.GetInt(viewed_key, 0) == 1;
}

// The fill is the share of the next level's whole total, not of the stretch since the last level.
// With totals 1000 and 5000, a `level` of 3000 passes one and gives level 1 at 0.6; 500 passes
// none, yet also reads as level 1, at 0.5. Past the last total the bar is full, and an empty table
// gives level 1 with an empty bar.
lvl_airplane_view lvl_airplane_of(float level, std::span<const strct_lvl_airplane> all_lvl_airplane) {
    const auto text_of = [](int passed) { return " سطج " + std::to_string(std::max(passed, 1)); };
    int passed = 0;
    for (const strct_lvl_airplane& each : all_lvl_airplane) {
        if (level < float(each.xp_need))
            return {text_of(passed), level / float(each.xp_need)};
        ++passed;
    }
    return {text_of(passed), passed > 0 ? 1.f : 0.f};
}

airport_customizer::airport_customizer(ui_menu& menu, const armory_tree& tree) : menu(menu), tree(tree) {
    named("panel_custome_airport").grow().align_items(align::stretch);
    slot_list = &add<item_list>("slot", scrolling::vertical, "جایگاه‌ها",
                                [this](int nm) { select_slot(nm); });
    auto& middle = add<column>().grow().gap(8);
    stage = &middle.add<item_stage>();
    model_list =
        &middle.add<item_list>("model", scrolling::sideways, "", [this](int nm) { select_model(nm); });
    missile_list =
        &middle.add<item_list>("missile", scrolling::sideways, "", [this](int nm) { select_missile(nm); });
    panel_ability = &add<ability_panel>();

    btn_show_missile =
        &stage->tools->add<button>("btn_show_missile", "نمایش موشک", [this] { show_missile_customize(); })
             .icon("missile", 22);
    btn_backshow_missile =
        &stage->tools->add<button>("btn_backshow_missile", "نمایش هواپیما", [this] { close_missile_show(); })
             .icon("plane", 22);
    btn_show_missile->hide();
    btn_backshow_missile->hide();

    auto& level = middle.add<row>().named("base_lvl_airplane").visible(false);
    txt_lvl_airplane = &level.add<label>("", theme::caption).named("txt_lvl_airplane").one_line();
    fill_lvl_airplane = &level.add<progress_bar>().named("fill_lvl_airplane").grow();
    base_lvl_airplane = &level;
}

void airport_customizer::show_lvl_airplane(float level) {
    const lvl_airplane_view shown = lvl_airplane_of(level, all_lvl_airplane);
    txt_lvl_airplane->text(shown.text);
    fill_lvl_airplane->value(shown.fill);
    base_lvl_airplane->show();
}

void airport_customizer::close_lvl_airplane() {
    base_lvl_airplane->hide();
}

void airport_customizer::open_customize_airport(const catalogue_entry& airport) {
    slots = deck_layout(world().service<const catalogue>(), airport).places;
    // Moves the shelters to the front and keeps the order within both groups, so the drones still
    // precede the helicopter if the layout lists them that way.
    std::ranges::stable_partition(slots, [](const deck_place& each) { return each.holds == kind::aircraft; });
    // Counts the slots without the helicopters: four shelters, two drone slots and one helicopter
    // give 6.
    slot_list->cycle = int(slots.size() - std::ranges::count(slots, kind::helicopter, &deck_place::holds));
    // Has to be reset before `draw`, because an index left from a larger airport could lie past
    // the end of the new `slots`. The airport needs at least one place, as `draw` reads slot 0 at
    // once.
    nm_select_item = 0;
    draw(false);
    menu.store().set_chksum(viewed_key, 1);
}

// Only a shelter's tap leaves the missile view's way back; a drone's or a helicopter's slot keeps it.
void airport_customizer::select_slot(int nm) {
    if (slots[nm].holds == kind::aircraft)
        btn_backshow_missile->hide();
    nm_select_item = nm;
    selected(false);
}

void airport_customizer::select_model(int position) {
    // The list holds only the permitted models, so a position is not a model number. With models
    // 2, 5 and 7 permitted, a tap on position 1 stores 5.
    menu.store().set_chksum(slot().key_nm_airplane, slot().list_airplane_can_set[position]);
    // A new aircraft starts with its first missile.
    if (slot().holds == kind::aircraft) {
        // A missile number counts within one aircraft's own `weapons`, so the number kept from the
        // previous aircraft would mean another missile here.
        menu.store().set_chksum(slot().key_nm_missile, 0);
        btn_backshow_missile->hide();
    }
    selected(false);
}

void airport_customizer::select_missile(int nm) {
    // No translation is needed as for models: `show_aircraft` lists every weapon in order, so the
    // position is the number.
    menu.store().set_chksum(slot().key_nm_missile, nm);
    btn_backshow_missile->hide();
    selected(true);
}

// Every choice draws the panel again and closes the missile view; only a missile's tap offers it.
void airport_customizer::selected(bool missile_tapped) {
    // Cleared before the redraw, since `show_shelter_model` reads it to choose what goes on the
    // stage.
    missile_viewer = false;
    open_customize_airport_refresh();
    btn_show_missile->visible(missile_tapped);
}

void airport_customizer::show_missile_customize() {
    panel_ability->hide();
    missile_viewer = true;
    btn_backshow_missile->show();
    btn_show_missile->hide();
    // Redraws the stage alone, from the stored choice; the lists stay as they are. The slot has to
    // be a shelter, because the weapon is looked up in the aircraft's `weapons`.
    const catalogue_entry& aircraft = *slot().list_model[slot().preset_model(menu.store())];
    show_shelter_model(aircraft, *aircraft.weapons[slot().preset_missile(menu.store())]);
    close_lvl_airplane();
}

// The show-missile button stays hidden until a missile is tapped again.
void airport_customizer::close_missile_show() {
    missile_viewer = false;
    btn_backshow_missile->hide();
    // Hidden before the redraw, not after: for a shelter `show_aircraft` shows the panel again,
    // while for a drone or a helicopter only its bars are set and it stays hidden.
    panel_ability->hide();
    open_customize_airport_refresh();
}

void airport_customizer::close_panel_customize() {
    // `slots` and the selected index are kept; `open_customize_airport` replaces both before they
    // are used again.
    slot_list->fill({}, -1);
    model_list->fill({}, -1);
    missile_list->fill({}, -1);
    close_lvl_airplane();
    stage->viewer.hide();
    panel_ability->hide();
    missile_viewer = false;
    btn_show_missile->hide();
    btn_backshow_missile->hide();
}

void airport_customizer::open_customize_airport_refresh() {
    draw(true);
}

void airport_customizer::draw(bool refreshed) {
    const safeCalculator& store = menu.store();
    // The stored number indexes the full `list_model`, not the shorter list of permitted models.
    const catalogue_entry& chosen = *slot().list_model[slot().preset_model(store)];
    fill_slots();
    fill_models();
    // The arrows step aircraft and drone models; a helicopter's are chosen by a tap alone.
    model_list->stepping = slot().holds != kind::helicopter;
    stage->set_model_viewer();
    if (slot().holds == kind::aircraft)
        return show_aircraft(chosen);

    const item_tile look = tile_of(chosen);
    // An empty list leaves no missile to tap, so `select_missile` cannot store one for a slot that
    // has none. The caption is cleared because the missile view may have left a weapon's name
    // there.
    missile_list->fill({}, -1);
    stage->caption("");
    stage->viewer.show_model(look.model, look.skin, look.trim);
    // Only the bars are set, not the panel shown. A helicopter's (`show_ability_customize_heli`) are its
    // plain statistics, against the same maxima.
    if (refreshed)
        panel_ability->show_sheet(slot().holds == kind::drone ? show_ability_customize_dron(store, chosen)
                                                              : chk_ability(store, chosen));
}

// The tint comes from the entry's own faction, not from the one being browsed.
item_tile airport_customizer::tile_of(const catalogue_entry& entry) const {
    return {.caption = entry.name,
            .model = tree.model(entry),
            .skin = tree.selected_skin(entry),
            .trim = menu.all_country()[entry.faction].tint};
}

void airport_customizer::fill_slots() {
    std::vector<item_tile> tiles;
    for (const deck_place& each : slots) {
        const catalogue_entry& held = *each.list_model[each.preset_model(menu.store())];
        item_tile& tile = tiles.emplace_back(tile_of(held));
        tile.caption = name_of(each);
        if (each.holds == kind::aircraft)
            tile.inset = tree.model(*held.weapons[each.preset_missile(menu.store())]);
    }
    slot_list->fill(tiles, nm_select_item);
}

void airport_customizer::fill_models() {
    const std::vector<int>& allowed = slot().list_airplane_can_set;
    std::vector<item_tile> tiles;
    for (const int number : allowed)
        tiles.emplace_back(tile_of(*slot().list_model[number])).caption.clear();
    // Turns the stored model number back into its position, the reverse of `select_model`: among
    // 2, 5 and 7, number 5 is position 1. A number that is not permitted gives the size of the
    // list, which is no entry's position.
    model_list->fill(tiles,
                     int(std::ranges::find(allowed, slot().preset_model(menu.store())) - allowed.begin()));
}

void airport_customizer::show_aircraft(const catalogue_entry& aircraft) {
    const aircraft_weapon load{menu.store(), aircraft, slot().preset_missile(menu.store())};
    std::vector<item_tile> tiles;
    for (int number = 0; number < int(aircraft.weapons.size()); ++number) {
        item_tile& tile = tiles.emplace_back(tile_of(*aircraft.weapons[number]));
        tile.caption.clear();
        // The stock is asked for each missile on this aircraft, hence a load of its own for every
        // number besides the chosen one.
        tile.stock = aircraft_weapon{menu.store(), aircraft, number}.stock_text();
    }
    missile_list->fill(tiles, load.number);
    panel_ability->show_sheet(show_ability_customize_airplane(load));
    panel_ability->show();
    show_shelter_model(aircraft, *aircraft.weapons[load.number]);
}

void airport_customizer::show_shelter_model(const catalogue_entry& aircraft, const catalogue_entry& weapon) {
    const item_tile look = tile_of(aircraft), shown = tile_of(weapon);
    // The missile view passes the weapon as the main model and names it. Otherwise the weapon goes
    // along as the aircraft's attachment and the caption is emptied, which removes the name when
    // the view closes.
    if (missile_viewer) {
        stage->caption(escape(weapon.name));
        stage->viewer.show_model(shown.model, shown.skin, shown.trim);
    } else {
        stage->caption("");
        stage->viewer.show_model(look.model, look.skin, look.trim, shown.model);
    }
}

} // namespace vx
