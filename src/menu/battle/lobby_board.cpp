/*
 * Shows the coming match as three columns: the seats of each side, and between them the map with
 * its emblems and the wait countdown. Changes in the choice, the lobby or the selected faction
 * only mark the board as stale, and the next frame draws map and seats again, so several changes
 * at once cost one redraw. A new map kind redraws the map straight away, unless a full redraw is
 * already due.
 */
#include "menu/battle/lobby_board.h"

#include "core/battlefield.h"
#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/battle/lobby_seats.h"
#include "menu/battle/mode_choice.h"
#include "menu/battle/sea_view.h"
#include "menu/factions/faction_table.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

namespace {

// Takes its share of a row whatever it holds, so that the lobby keeps its shape from mode to mode.
struct even_column : column {
    float content_width() const override { return 0; }
};

} // namespace

void lobby_board::attached() {
    named("lobby").arrange_as(flow::row).align_items(align::stretch).gap(theme::gap);
    sides[0] = &add<even_column>().grow();
    auto& middle = add<even_column>().grow(1.2f).add<panel>(surface::well).padding(6).gap(4).grow();
    sides[1] = &add<even_column>().grow();

    auto& picture = middle.add<stack>().grow();
    battlefield = &picture.add<sea_view>(menu);
    add_countdown(picture);

    choice.on_changed.subscribe(*this, [this] { stale = true; });
    choice.on_map_kind.subscribe(*this, [this] {
        if (!stale)
            show_map();
    });
    menu.sv().lobby.on_changed.subscribe(*this, [this] { stale = true; });
    // The lambda remembers the last faction it saw. It starts at -1, so the first frame counts as
    // a change for any faction index from 0 up.
    each_frame([this, faction = -1]() mutable {
        // The arrows of the tab bar change the faction from outside.
        const int selected = menu.all_country().selected();
        if (std::exchange(faction, selected) != selected) {
            stale = true;
            // The offline room holds the player's faction, so it is rebuilt here, before the
            // redraw below reads its seats.
            if (choice.mode() == mode_item::offline)
                choice.chk_custome();
        }
        // The flag is cleared before drawing, so a change reported during the redraw is kept for
        // the next frame.
        if (std::exchange(stale, false)) {
            show_map();
            show_seats();
        }
    });
}

void lobby_board::add_countdown(widget& to) {
    match_search& search = menu.sv().search;
    auto& timer = to.add<label>("", 64).named("timer_wait").bold().shadowed().anchored(anchor::center);
    auto& skip = to.add<button>("skip_wait", "شروع فوری", [&search] { search.skip_wait_and_use_offline(); });
    skip.icon("fast").anchored(anchor::bottom).margin(6);
    // The default capture is sound only because `timer`, `skip` and `search` are references to
    // longer-lived objects. A plain local captured this way would be gone when the frame callback
    // runs.
    each_frame([&, &setup = menu.sv().setup] {
        timer.text(std::to_string(search.timer_wait.value_or(0))).visible(search.timer_wait.has_value());
        // Once the battle loads there is no wait left to skip.
        skip.visible(search.timer_wait && !setup.game_ready);
    });
}

const strct_country_item* lobby_board::faction_at(int slot) const {
    const faction_table& factions = menu.all_country();
    const auto& seats = menu.sv().lobby.seats;
    if (choice.mode() == mode_item::tutorial)
        return nullptr;
    return slot < int(seats.size()) && seats[slot].nm_country ? &factions[*seats[slot].nm_country] : nullptr;
}

void lobby_board::show_map() {
    const server_base& sv = menu.sv();
    const int size = choice.two_against_two() ? 4 : 2;
    // An invitation leads into a room of the inviter's map kind.
    const int kind = sv.search.search_game ? sv.match.room.battle_mode : sv.search.selected_action_mode;
    // This room is a throwaway that carries just the map kind and a number of blank players; the
    // real room is not touched.
    battlefield->display(
        get_lvl_nm_by_mode({.battle_mode = kind, .players = std::vector<player_model>(size)}));
    // A slot that nobody holds has no image.
    const auto& seats = sv.lobby.seats;
    for (int slot = 0; slot < size; ++slot) {
        // Slots without a player get an emblem too, though a hidden one: the sea view pairs
        // emblems with map starts by their order, so a skipped slot would shift those after it.
        const bool held = slot < int(seats.size()) && seats[slot].shows == lobby_seat::kind::player;
        battlefield->add_emblem(faction_at(slot), held);
    }
}

void lobby_board::show_seats() {
    const int size = choice.two_against_two() ? 4 : 2;
    // Both sides are emptied before the tutorial returns, so no seats of an earlier mode stay
    // behind.
    for (widget* side : sides)
        side->clear();
    if (choice.mode() == mode_item::tutorial)
        return;
    for (int slot = 0; slot < size; ++slot) {
        // The first half of the slots goes to the first side: 0 and 1 against 2 and 3 with four
        // seats, 0 against 1 with two.
        auto& seat = sides[slot >= size / 2]->add<panel>(surface::card).named("seat_" + std::to_string(slot));
        seat.grow().gap(6).justify(align::center);
        if (choice.mode() == mode_item::offline)
            fill_custom_seat(seat, menu, choice, slot);
        else
            fill_lobby_seat(seat, menu, choice, slot);
    }
}

} // namespace vx
