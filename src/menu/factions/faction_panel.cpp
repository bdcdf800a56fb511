/*
 * Offers the factions as cards on a page and as a pair of arrows on the play screen; both end in
 * select_country, the one place here that stores the choice. The cards are built afresh on opening
 * and on a new record, because locks are read only while building. What is selected is read from
 * the table every frame, so the cards and the arrows agree without telling each other.
 */
#include "menu/factions/faction_panel.h"

#include "core/art/model_library.h"
#include "core/safe_calculator.h"
#include "engine/graphics/environment.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "menu/factions/faction_emblem.h"
#include "menu/factions/faction_table.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

constexpr int columns = 3;
// The arrows go round the first four factions only.
constexpr int last_quick_faction = 3;

} // namespace

faction_panel::faction_panel(ui_menu& menu) : menu_panel(menu, "factions", "ارتش‌ها", "flag") {
    add_quick_choice();
    // The search may still ask when the menu is gone, hence the handle: without a menu nothing
    // counts as locked. A number outside the table is locked, and that is tested first because the
    // lock check indexes the table.
    menu.sv().search.is_faction_locked = [owner = handle(menu)](int nm) {
        return owner && (nm < 0 || nm >= owner->all_country().size() ||
                         owner->all_country().chk_can_select_country(nm).locked());
    };
    // The stored faction may have become locked since it was chosen. This waits for the whole
    // menu, since falling back opens a page.
    menu.on_built.subscribe(*this, [this, &menu] { select_country(menu.all_country().selected()); });
    // A hidden page can skip this, as opened() rebuilds it anyway.
    menu.online().data_mngr.on_record.subscribe(*this, [this] {
        if (visible())
            opened();
    });
}

void faction_panel::opened() {
    body().clear();
    for (int first = 0; first < menu.all_country().size(); first += columns) {
        auto& line = body().add<row>().grow().align_items(align::stretch);
        for (int nm = first; nm < first + columns; ++nm)
            add_card(line, nm);
    }
    select_country(menu.all_country().selected());
}

void faction_panel::add_card(widget& to, int nm) {
    const faction_table& factions = menu.all_country();
    const strct_country_item& faction = factions[nm];
    const strct_unlock_result lock = factions.chk_can_select_country(nm);

    auto& card = to.add<panel>(surface::card).named("faction_" + std::to_string(nm)).grow();
    card.arrange_as(flow::row).align_items(align::stretch).padding(12, 10).gap(4);
    card.on_tap = [this, nm] { select_country(nm); };

    auto& words = card.add<column>().grow().gap(2);
    auto& top = words.add<row>();
    top.add<faction_emblem>(&faction, 44);
    top.add<label>(factions.name(nm), 22).bold().one_line().grow();
    words.add<label>(faction.description, 15).muted();
    words.add<spacer>();

    auto& picture = card.add<stack>().width(132);
    // Without graphics options no model is made, but the stack keeps its width and still holds the
    // lock.
    if (world().find_service<graphics_options>())
        picture.add<model_picture>(world().service<const model_library>().get(faction.display_model))
            .trim(faction.tint);

    // A locked card has no button, yet a tap on the card itself still reaches select_country and
    // brings the message.
    if (lock.locked()) {
        picture.add<icon>("lock", 26, theme::accent).named("imglock").anchored(anchor::top_left);
        words.add<label>(escape(lock.text), 15).named("txt_description").tint(theme::accent);
        return;
    }
    // The chosen faction's button takes the select colour.
    auto& choose = words.add<button>("btn_select", "انتخاب", card.on_tap);
    choose.each_frame([&factions, &choose, nm] { choose.selected(factions.selected() == nm); });
}

// With 2 stored, a tap on a locked 6 only shows the message. With 5 stored and now locked,
// select_country(5) goes on, writes 0 and opens the page. Should that lead back here through
// opened(), it ends there: 0 is already stored, and the table refuses a file that locks it.
void faction_panel::select_country(int nm) {
    const faction_table& factions = menu.all_country();
    const bool locked = factions.chk_can_select_country(nm).locked();
    if (locked && nm != factions.selected())
        return menu.show_alert_msg("قفل است");
    // One value goes to both the saved settings and the coming match, so they can't differ.
    menu.store().set_chksum("nm_country", menu.sv().match.nm_country = locked ? 0 : nm);
    if (locked)
        menu.show_panel(menu_page::factions);
}

void faction_panel::add_quick_choice() {
    const faction_table& factions = menu.all_country();
    // From 0 this goes to 3, and next goes from 3 to 0. A locked neighbour is refused by
    // select_country, so the arrow stays where it is and the next tap tries the same one.
    const auto previous = [this, &factions] {
        select_country(factions.selected() <= 0 ? last_quick_faction : factions.selected() - 1);
    };
    const auto next = [this, &factions] {
        select_country(factions.selected() >= last_quick_faction ? 0 : factions.selected() + 1);
    };
    auto& bar = menu.places.play->add<panel>(surface::well).named("quick_faction");
    bar.arrange_as(flow::row).padding(0).gap(0).height(64);
    // The menu reads from right to left, so the way back points right.
    bar.add<button>("prev_country", "", previous).icon("right", 20).quiet();
    auto& middle = bar.add<column>().width(116).gap(0).align_items(align::center);
    auto& emblem = middle.add<faction_emblem>(nullptr, 34);
    auto& name = middle.add<label>("", 15).bold().one_line();
    bar.add<button>("next_country", "", next).icon("left", 20).quiet();

    // The emblem starts as a question mark and gets its faction here. Reading it each frame also
    // picks up a choice made on a card.
    bar.each_frame([&] {
        emblem.faction(&factions[factions.selected()]);
        name.text(factions.name(factions.selected()));
    });
}

void add_factions(ui_menu& menu) {
    menu.add_panel<faction_panel>(menu_page::factions);
    menu.add_tab("open_factions", "ارتش‌ها", "flag", menu_page::factions);
}

} // namespace vx
