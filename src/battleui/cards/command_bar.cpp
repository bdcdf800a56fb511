/*
 * Fills the bar from what the command panel says it shows: an entry for each building of the
 * player's faction, and a tile for each card. A change in the panel reaches refresh, which asks
 * the build entries again or hands over to rebuild, and rebuild alone empties and refills the
 * tiles. The source and the kind of content that were last drawn are remembered, so that the next
 * pass can tell a redraw of the same row from a new one. The head is made once and only switches
 * between its two faces.
 */
#include "battleui/cards/command_bar.h"

#include <algorithm>

#include "battleui/airport/view_switch.h"
#include "battleui/build/builder_item_ui.h"
#include "battleui/cards/card_ctrl.h"
#include "battleui/hud/hud_style.h"
#include "battleui/ui_mngr.h"
#include "core/cards/card_holder.h"
#include "core/content/catalogue.h"
#include "core/objects/health.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/model_view.h"
#include "engine/ui/ui.h"

namespace vx {

namespace theme = ui::theme;

command_bar::command_bar(ui_mngr& hud) : hud(hud), content(hud.myplctrl->panel) {
    named("command_bar")
        .arrange_as(ui::flow::row)
        .padding(hud::gap)
        .gap(hud::gap)
        .height(hud::command_bar_height);
    add_head();
    img_pic_item = &add<ui::column>().named("selected_item").size(120, command_tile::tile_size.y).gap(0);
    list = &add<ui::scroll>(ui::scrolling::sideways).named("commands").gap(hud::gap);
}

void command_bar::add_head() {
    // Both faces of the head lie in one stack and take the same place; the frame step in attached
    // decides which is seen.
    auto& head = add<ui::stack>().size(84, command_tile::tile_size.y);
    builder_btn = &head.add<ui::button>("build", "ساخت", [this] { content.chk_ui_item(); })
                       .icon("build", 38)
                       .font_size(theme::caption)
                       .primary()
                       .arrange_as(ui::flow::column);

    auto& cancel =
        head.add<ui::panel>(ui::surface::card).named("cancel").fill(theme::shaded(theme::danger, 0.8f));
    cancel.justify(ui::align::center).align_items(ui::align::center).gap(2);
    cancel.add<ui::icon>("cancel", 38);
    cancel.add<ui::label>("لغو", theme::caption).bold();
    // Entering is enough: the finger need not be lifted over the image to cancel.
    cancel.on_enter = [this](const pointer&) { cancel_drag(); };
    cancel_img = &cancel;
}

void command_bar::attached() {
    content.on_changed.subscribe(*this, [this] { refresh(); });
    content.on_selected.subscribe(*this, [this] { selected_multi.clear(); });
    // Draws what the panel shows already, without waiting for a change.
    rebuild();
    each_frame([this] {
        const bool dragging =
            std::ranges::any_of(tiles, [](auto& tile) { return tile && tile->has_cursor(); });
        cancel_img->visible(dragging || always_show_cancel);
        // Takes the opposite of what was just set, so the two faces do not show together.
        builder_btn->visible(!cancel_img->visible());
    });
}

void command_bar::show_group(card_holder& leader, std::vector<std::string> ids, bool in_price) {
    // Selecting comes before the ids are stored, because the on_selected handler empties
    // selected_multi and would wipe them.
    content.select(&leader);
    selected_multi = std::move(ids);
    count_in_price = in_price;
    // Comes last, so that a rebuild it brings about finds the ids and the flag in place.
    leader.show_card();
}

void command_bar::highlight_buildings(const std::vector<std::string>& ids) {
    // Entries outside the list are told to stop, so an empty list ends all blinking.
    for (const auto& tile : tiles)
        if (auto* entry = dynamic_cast<builder_item_ui*>(tile.get()))
            entry->show_highlight(std::ranges::count(ids, entry->item.id) > 0);
}

// The build bar's entries are asked again in place of a rebuild, so a building that is finished does not end
// a drag.
void command_bar::refresh() {
    // Both the row drawn last and the one wanted now must be the build bar; on a change either way
    // the tiles are of the wrong sort.
    if (!shows_build_bar || content.shows() != command_panel::content::build_menu)
        return rebuild();
    for (const auto& tile : tiles)
        if (auto* entry = dynamic_cast<builder_item_ui*>(tile.get()))
            entry->havemoney();
}

void command_bar::rebuild() {
    const bool was_build_bar =
        std::exchange(shows_build_bar, content.shows() == command_panel::content::build_menu);
    const bool same_row = was_build_bar == shows_build_bar && shown_source == content.source();
    // Read before the list is emptied. The place is kept only for the same kind of row from the
    // same source; another object starts at 0.
    const float scrolled = same_row ? list->position() : 0;
    shown_source = content.source();

    list->clear();
    tiles.clear();
    if (shows_build_bar)
        for (const auto* item : hud.myplctrl->items.faction(hud.myplctrl->match.nm_country)->buildings)
            tiles.emplace_back(&list->add<builder_item_ui>(hud, *item));
    add_cards();
    show_selected();
    list->visible(!tiles.empty()).scroll_to(scrolled);
}

void command_bar::add_cards() {
    const bool grouped = content.source() && content.source() == content.last_item_select();
    for (const card_face& face : content.cards()) {
        // The number is the place among all faces, counted before any is passed over: if face 1 of
        // three is left out, the others are still card_0 and card_2.
        const std::string number =
            face.is_sell_card ? "sell" : std::to_string(&face - content.cards().data());
        if (face.card.must_only_in_oil_mode && hud.myplctrl->match.room.battle_mode == map_kind::ground)
            continue;
        if (!face.choices.empty()) {
            // A face with choices becomes a switch and does not join the tiles, so the drag test
            // does not look at it.
            add_view_switch(*list, face.choices);
            continue;
        }
        auto& place = list->add<ui::row>().gap(2);
        // The group's ids go only to cards of the object selected last; a sell card or another
        // source gets an empty list.
        auto& card = place.add<card_ctrl>(
            hud, "card_" + number, face,
            grouped && !face.is_sell_card ? selected_multi : std::vector<std::string>(), count_in_price);
        card.add_aircraft_buttons(place);
        tiles.emplace_back(&card);
    }
}

void command_bar::show_selected() {
    img_pic_item->clear();
    const strct_obj_base* shown = shown_source ? &shown_source->entry() : nullptr;
    if (!img_pic_item->visible(shown && shown->item && shown->view).visible())
        return;
    img_pic_item->add<ui::model_picture>(shown->view->shared_model())
        .skin(shown->view->skin)
        .trim(shown->view->trim)
        .grow();
    img_pic_item->add<ui::label>(shown->item->name, theme::caption).bold().one_line().centered();
    auto& gauge = img_pic_item->add<ui::progress_bar>(1, theme::good).height(7).margin({2, 8, 3, 8});
    // Held by a handle because the object can go while its picture stands; the gauge then keeps
    // its last value.
    gauge.each_frame([&gauge, state = handle(shown->myhealth)] {
        if (state)
            gauge.value(state->current_health / state->max_health);
    });
}

// The dragged tile goes with the rest, and its marker with it.
void command_bar::cancel_drag() {
    if (auto* selected = content.last_item_select(); selected && selected == content.source())
        selected->show_card();
    // A full rebuild and not refresh, which would keep the build entries and with them the drag.
    rebuild();
}

} // namespace vx
