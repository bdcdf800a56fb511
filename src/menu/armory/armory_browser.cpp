/*
 * Lets the player walk from a faction to its buildings, their sub-items and the skins, with the
 * chosen entry on a stage beside its statistics. A tap reaches one of the click handlers, which
 * set the marked indices; `show`, or `click_skin` itself, then sets what the stage shows, and
 * `refresh` remakes the lists below and draws the stage. The handlers depend on that order,
 * because `building`, `listed_item` and `shown_item` answer from `shown` and are null while it is
 * a faction. `with_checks` and `skin_tapped` are switched just around one synchronous call and
 * change how that call draws.
 */
#include "menu/armory/armory_browser.h"

#include "core/art/model_library.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/armory/ability_panel.h"
#include "menu/armory/ability_sheet.h"
#include "menu/armory/airport_customizer.h"
#include "menu/armory/armory_tree.h"
#include "menu/armory/item_list.h"
#include "menu/armory/item_stage.h"
#include "menu/armory/model_viewer.h"
#include "menu/factions/faction_emblem.h"
#include "menu/factions/faction_table.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

armory_browser::armory_browser(ui_menu& menu, const armory_tree& tree, row& head,
                               std::function<void(const armory_item&)> on_customize)
    : menu(menu), tree(tree) {
    named("browser").grow().align_items(align::stretch);
    // The faction list lives in the caller's `head`, not in this row. Its tiles are made once,
    // here, in table order, so a tile's number is also the faction's number.
    countries =
        &head.add<item_list>("country", scrolling::sideways, "", [this](int nm) { click_country(nm); });
    countries->width(660);
    // Each with its picture and the name that the store holds under its key.
    for (int nm = 0; nm < menu.all_country().size(); ++nm) {
        auto& tile = countries->add_tile().quiet().padding(8, 2).height(64).min_size(64, 0);
        tile.arrange_as(flow::column).gap(0).align_items(align::center);
        tile.add<faction_emblem>(&menu.all_country()[nm], 38);
        tile.add<label>(menu.all_country().name(nm), 13).named("txt_name").one_line();
    }

    buildings = &add<item_list>("building", scrolling::vertical, "ساختمان‌ها",
                                [this](int nm) { click_building(nm); });
    auto& middle = add<column>().grow().gap(8);
    stage = &middle.add<item_stage>();
    skins =
        &stage->tools->add<item_list>("skin", scrolling::sideways, "", [this](int nm) { click_skin(nm); });
    // The list gets the address of the member, so this object has to stay where it is for as long
    // as the list does.
    skins->index = &nmselectedskin;
    subbuildings =
        &middle.add<item_list>("unit", scrolling::sideways, "", [this](int nm) { click_subbuilding(nm); });
    panel_ability = &add<ability_panel>();

    btn_customize_airport = &stage
                                 ->add<button>("btn_customize_airport", "چیدمان",
                                               [this, on_customize] {
                                                   // The button is shown only by a building's tap, and
                                                   // a faction's tap hides it, so `building` is not
                                                   // null here.
                                                   btn_customize_airport->hide();
                                                   on_customize(*building());
                                               })
                                 .icon("plane")
                                 .primary()
                                 .padding(14, 4)
                                 .anchored(anchor::bottom_left)
                                 .margin(12)
                                 .visible(false);
    panel_ability->hide();
}

// The faction buttons take their names and lock marks as they are made; the building and sub-item lists go.
void armory_browser::open_item() {
    // With `listed` off, `refresh` fills both lower lists with nothing, although the indices of
    // the last visit are kept.
    listed = false;
    for (int nm = 0; nm < menu.all_country().size(); ++nm) {
        button& tile = countries->tile(nm);
        tile.locked(menu.all_country().chk_can_select_country(nm).locked());
        // The cast relies on the constructor, which adds `txt_name` to every faction tile as a
        // label.
        static_cast<label&>(*tile.find("txt_name")).text(menu.all_country().name(nm));
    }
    refresh(rebuilt::buildings);
}

void armory_browser::close_panel_customize() {
    btn_customize_airport->hide();
    panel_ability->hide();
    stage->viewer.hide();
    // Keeps `refresh` from putting the model back on the stage until the next tap on any level.
    staged = false;
}

// A tap on a level marks the first entry of the level below, which it fills, and shows nothing of it yet.
void armory_browser::click_country(int nm) {
    nmcountry = nm;
    const bool locked = menu.all_country().chk_can_select_country(nm).locked();
    countries->tile(nm).locked(locked);
    // A locked faction can still be looked at, but it is not stored as the choice.
    if (!locked)
        menu.store().set_chksum("armory_country", nm);
    nmselecteditemcountry = listed_building = 0;
    listed = true;
    btn_customize_airport->hide();
    panel_ability->hide();
    show(shown_level::country, rebuilt::buildings);
}

void armory_browser::click_building(int nm) {
    // The listed building always changes, the marked one only on a real tap. If building 0 was
    // tapped and 2 is shown without checks, the sub-items of 2 are listed while `building` still
    // answers 0.
    listed_building = nm;
    if (with_checks) {
        nmselecteditemcountry = nm;
        nmselectedsubitemcountry = 0;
    }
    show(shown_level::building, rebuilt::subbuildings);
    if (with_checks) {
        // Has to follow `show`: until that sets the level, `building` may still be null from the
        // faction's tap.
        btn_customize_airport->visible(building()->is_customizable());
        panel_ability->show();
    }
}

// Without checks, only an entry with conditions has its lock mark set, and a locked one turns on the
// description as it was last written.
void armory_browser::click_subbuilding(int nm) {
    nmselectedsubitemcountry = nm;
    // Sub-items are listed only while a building or one of its sub-items is shown, so
    // `listed_item` is not null for a tap. A number past the end throws.
    const armory_item& item = listed_item()->listsub_building.at(nm);
    const bool locked = tree.chk_unlock(item).locked();
    if (with_checks || item.unlock)
        subbuildings->tile(nm).locked(locked);
    show(shown_level::subbuilding, rebuilt::none);
    if (with_checks) {
        btn_customize_airport->hide();
        panel_ability->show();
    } else if (item.unlock && locked) {
        stage->show_discreption(true);
    }
}

// Each level shows its entry anew, with a new skin list that starts from the skin worn.
void armory_browser::show(shown_level level, rebuilt lists) {
    shown = level;
    staged = true;
    // Drops the skin preview of the previous entry, whose number means nothing for the new one.
    // `shown` is set first because `shown_item` reads it. A faction has no item, so the skin index
    // then stays as it was.
    previewed_skin = -1;
    if (shown_item())
        nmselectedskin = tree.selected_skin(*shown_item()->entry);
    refresh(lists);
}

// The skin list stays as it is, but for the lock mark of the skin tapped.
void armory_browser::click_skin(int nm) {
    // The preview is set in the same expression that selects the skin, so the model wears the
    // tapped skin even when another one stays selected. An item is always shown here, since
    // `show_country` empties the skin list.
    tree.select_skin(*shown_item(), previewed_skin = nm);
    staged = true;
    // Tells `show_item` to update the one tapped swatch rather than make the list anew.
    skin_tapped = true;
    refresh(rebuilt::none);
    skin_tapped = false;
}

item_list& armory_browser::list_of(level of) const {
    return of == level::country       ? *countries
           : of == level::building    ? *buildings
           : of == level::subbuilding ? *subbuildings
                                      : *skins;
}

// A number outside the list is ignored, which lets `chk_buy` pass one on unchecked.
void armory_browser::mylock(level of, int nm, bool show) {
    if (nm >= 0 && nm < list_of(of).size())
        list_of(of).tile(nm).locked(show);
}

bool armory_browser::chk_must_unlock(level of, int nm) const {
    // This test also protects the lookup below: the sub-item list has entries only while
    // `listed_item` is not null.
    if (nm < 0 || nm >= list_of(of).size())
        return false;
    if (of == level::country)
        return menu.all_country()[nm].unlock.has_value();
    if (of == level::subbuilding)
        return listed_item()->listsub_building.at(nm).unlock.has_value();
    // Skins carry no conditions of their own here; the number decides, and those below
    // `free_skins` have none. A building always answers false.
    return of == level::skin && nm >= armory_tree::free_skins;
}

// `chk_must_unlock` comes first in both conditions because it checks the range; for a bad number
// it is false and the item is not looked up. Factions and buildings are left alone.
void armory_browser::chk_buy(level of, int nm) {
    if (of == level::subbuilding)
        mylock(of, nm,
               chk_must_unlock(of, nm) && tree.chk_unlock(listed_item()->listsub_building.at(nm)).locked());
    else if (of == level::skin)
        mylock(of, nm, chk_must_unlock(of, nm) && tree.chk_unlock(*shown_item(), nm).locked());
}

void armory_browser::click_initlize(level of, int nm) {
    if (nm < 0 || nm >= list_of(of).size())
        return;
    // The tap runs to its end before the flag is set again, so only this one entry is shown
    // without checks. For a faction nothing happens.
    with_checks = false;
    if (of == level::building)
        click_building(nm);
    else if (of == level::subbuilding)
        click_subbuilding(nm);
    else if (of == level::skin)
        click_skin(nm);
    with_checks = true;
}

const armory_item* armory_browser::building() const {
    return shown == shown_level::country ? nullptr : &tree.list_building(nmcountry)[nmselecteditemcountry];
}

const armory_item* armory_browser::listed_item() const {
    return shown == shown_level::country ? nullptr : &tree.list_building(nmcountry)[listed_building];
}

// For a building this is the listed one, which may differ from the one tapped last.
const armory_item* armory_browser::shown_item() const {
    return shown == shown_level::subbuilding ? &listed_item()->listsub_building[nmselectedsubitemcountry]
                                             : listed_item();
}

bool armory_browser::lists_buildings() const {
    return buildings->size() > 0;
}

bool armory_browser::offers_customization() const {
    return btn_customize_airport->visible();
}

// Every tap ends here: the marks of each level (`select_item`, `unselect_item`), the lists below the level
// tapped made anew, with their lock marks as they are now, the airport button (`chk_customizable`), the
// statistics (`chk_ability`) and the skin list (`set_skin_item`). A list that is not made anew keeps its
// lock marks.
void armory_browser::refresh(rebuilt lists) {
    countries->mark(nmcountry);
    // When the list is kept, the mark goes if the listed building is not the tapped one: with 2
    // listed and 0 tapped, no building is marked.
    if (lists == rebuilt::buildings)
        buildings->fill(listed ? tiles_of(tree.list_building(nmcountry)) : std::vector<item_tile>(),
                        nmselecteditemcountry);
    else
        buildings->mark(listed_building == nmselecteditemcountry ? nmselecteditemcountry : -1);
    if (lists == rebuilt::buildings || lists == rebuilt::subbuildings) {
        // Empty after a faction's tap, since `listed_item` is then null, and after `open_item`,
        // which turns `listed` off.
        std::vector<item_tile> products =
            listed && listed_item() ? tiles_of(listed_item()->listsub_building) : std::vector<item_tile>();
        if (!with_checks && shown == shown_level::building)
            for (item_tile& each : products)
                each.stock.clear();
        subbuildings->fill(products, nmselectedsubitemcountry);
    } else {
        subbuildings->mark(nmselectedsubitemcountry);
    }
    if (staged)
        shown_item() ? show_item(*shown_item()) : show_country();
}

// Tiles are a snapshot: the lock, the stock and the new mark are read once, and later changes show
// only when the list is filled again. The tint is that of the faction being browsed.
std::vector<item_tile> armory_browser::tiles_of(const std::vector<armory_item>& items) const {
    std::vector<item_tile> tiles;
    for (const armory_item& item : items)
        tiles.push_back({.caption = item.entry->name,
                         .model = tree.model(*item.entry),
                         .trim = menu.all_country()[nmcountry].tint,
                         .stock = tree.stock_text(*item.entry),
                         // A building button has no lock mark.
                         .locked = item.entry->kind != entry_kind::building && tree.chk_unlock(item).locked(),
                         .is_new = item.is_customizable() && !customize_viewed(menu.store())});
    return tiles;
}

void armory_browser::show_country() {
    const strct_country_item& faction = menu.all_country()[nmcountry];
    // Empties the skins of the item shown before, so that no skin can be tapped without an item.
    skins->fill({}, -1);
    stage->set_pic_item(world().service<const model_library>().get(faction.display_model), faction.tint);
    stage->show_discreption(menu.all_country().chk_can_select_country(nmcountry));
}

void armory_browser::show_item(const armory_item& item) {
    const model_ptr model = tree.model(*item.entry);
    // `previewed_skin` is -1 until a skin is tapped, and then the worn skin is shown. If skin 1 is
    // worn and 3 was tapped, the model shows 3.
    const int worn = tree.selected_skin(*item.entry), previewed = previewed_skin < 0 ? worn : previewed_skin;
    const bool has_skins = !model->skins.empty();

    stage->set_model_viewer();
    stage->viewer.show_model(model, previewed, menu.all_country()[nmcountry].tint);
    // What was tapped last says whether it is available: a skin, a sub-item, or a building, which says
    // nothing.
    const strct_unlock_result availability = previewed_skin >= 0 ? tree.chk_unlock(item, previewed)
                                             : shown == shown_level::subbuilding ? tree.chk_unlock(item)
                                                                                 : strct_unlock_result();
    if (with_checks) {
        stage->show_discreption(availability);
        // A locked skin raises the button from 12 to 76. Its visibility is not touched here, and
        // neither is the panel's; the click handlers decide both.
        btn_customize_airport->margin({.bottom = availability.locked() ? 76.f : 12, .left = 12});
        panel_ability->show_sheet(chk_ability(menu.store(), *item.entry));
    }

    // Keeps the swatches after a skin's tap and changes just the tapped one. The sizes are
    // compared because the model may have another number of skins than the list was made for, and
    // then the list is made anew.
    if (skin_tapped && skins->size() == int(model->skins.size())) {
        const bool locked = tree.chk_unlock(item, previewed).locked();
        // Without checks a lock can be put on but is not taken off.
        if (with_checks || locked)
            skins->tile(previewed).locked(locked);
        skins->mark(previewed);
        return;
    }
    skins->fill({}, -1);
    for (int nm = 0; has_skins && nm < int(model->skins.size()); ++nm) {
        auto& swatch = skins->add_tile().locked(tree.chk_unlock(item, nm).locked()).padding(4).size(76, 74);
        swatch.arrange_as(flow::column).gap(2);
        swatch
            .add<drawing>([look = model->skins[nm]](draw_list& out, const rect& area) {
                out.box(area, {.fill = look.primary, .fill_bottom = look.secondary, .radius = 6});
            })
            .size(40);
        swatch.add<label>(escape(model->skins[nm].name), theme::caption).one_line().named("txt_name");
    }
    // Each swatch is 76 wide and takes 82 with the space after it, and the last one needs no
    // space. Four skins give 4 * 82 - 6 = 322, plus two touch sizes. Without skins the list is
    // hidden.
    skins->visible(has_skins)
        .width(2 * theme::touch_size + 82 * float(model->skins.size()) - 6)
        .mark(previewed);
}

} // namespace vx
