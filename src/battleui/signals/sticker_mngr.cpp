/*
 * Runs the sending and showing of stickers. The button opens a tray of the selected packs, a pack
 * opens its stickers, and a sticker is sent as two numbers: its pack and its place in that pack.
 * Whatever arrives through on_sticker goes to show_sticker, which checks the numbers, takes the
 * player's own sticker from the stock and fills the bubble beside the sender. Sending alone
 * changes no stock and shows no bubble.
 */
#include "battleui/signals/sticker_mngr.h"

#include <fmt/core.h>

#include "battleui/hud/slot_pl_view_in_battle.h"
#include "battleui/hud/tray.h"
#include "battleui/signals/cooldown_button.h"
#include "battleui/signals/sticker_shower.h"
#include "battleui/ui_mngr.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/ui/ui.h"

namespace vx {

// The packs are read with the player's catalogue and settings, so hud.myplctrl must be set before
// this object is made.
sticker_mngr::sticker_mngr(ui_mngr& hud) : hud(hud), packs(hud.myplctrl->items, hud.myplctrl->settings) {}

namespace {

constexpr std::size_t places = 4;

bool two_players(const ui_mngr& hud) {
    return hud.myplctrl->match.room.players.size() == 2;
}

// In a room of two, slot 0 keeps place 0 and slot 1 goes to place 2. In other rooms the slot is
// the place.
int place_of(const ui_mngr& hud, int slot) {
    return two_players(hud) ? (slot == 0 ? 0 : 2) : slot;
}

} // namespace

void sticker_mngr::awake() {
    const auto& rows = hud.list_slot_player;
    // Every place starts as null, and those without a row stay so. Two rows in a room of two fill
    // places 0 and 2 of four; six rows make a list of six.
    panel_show_sticker.assign(std::max(places, rows.size()), nullptr);
    for (int slot = 0; slot < int(rows.size()); ++slot)
        if (const auto place = std::size_t(place_of(hud, slot)); place < panel_show_sticker.size())
            panel_show_sticker[place] = &rows[slot]->add<sticker_shower>();
    // Clear of the score board.
    if (panel_show_sticker.front())
        panel_show_sticker.front()->margin({.top = 16, .right = 6});
    hud.myplctrl->on_sticker.subscribe(
        *this, [this](const strct_sticker& sent, int slot) { show_sticker(sent, slot); });
}

// The trays open only from this button, so send_sticker can use the pointer unchecked even though
// it is null until this call.
void sticker_mngr::add_button() {
    button = &hud.places.actions->add<cooldown_button>("stickers", "sticker",
                                                       [this] { create_base_list_stickers(); });
}

// An unlimited pack has no key to look up. For the others, 0 is the default, so a stock that was
// never stored counts as empty.
bool sticker_mngr::in_stock(const str_stickers& pack) const {
    return pack.is_unlimited() || hud.myplctrl->settings.GetInt(pack.base_key, 0) > 0;
}

void sticker_mngr::create_base_list_stickers() {
    auto& panel_stickers = tray::open(hud, "panel_stickers");
    // The index is the pack's number in list_sticker, not its place in the selection, since that
    // number is sent. With a selection of 5 and 2, the first tile is pack_5 and opens pack 5. No
    // range check is needed, because selectedPacks holds only packs that exist.
    for (const int index : packs.selectedPacks) {
        const str_stickers& pack = packs.list_sticker[index];
        add_tile(panel_stickers, fmt::format("pack_{}", index), pack, {pack.displayname, pack.base_pack_pic},
                 [this, index] { create_list_stickers(index); });
    }
}

void sticker_mngr::create_list_stickers(int index) {
    auto& panel_stickers = tray::open(hud, "panel_stickers");
    const str_stickers& pack = packs.list_sticker[index];
    for (int sticker = 0; sticker < int(pack.list_stickers.size()); ++sticker)
        add_tile(panel_stickers, fmt::format("sticker_{}", sticker), pack, pack.list_stickers[sticker],
                 [=, this] { send_sticker(index, sticker); });
}

void sticker_mngr::add_tile(ui::widget& to, std::string name, const str_stickers& pack,
                            const strct_stickers_show& face, ui::action on_tap) const {
    auto& tile = to.add<ui::button>(std::move(name), "", std::move(on_tap));
    // The stock is read when the tile is made, so an open tray does not follow later changes. A
    // stock of 3 gives a live tile with a 3 in its corner, an unlimited pack gives ∞, and a stock
    // of 0 gives a locked tile with no count.
    tile.locked(!in_stock(pack))
        .enabled(in_stock(pack))
        .arrange_as(ui::flow::stack)
        .size(100, 100)
        .padding(3);

    auto& lines = tile.add<ui::column>().gap(0);
    lines.add<ui::drawing>(face.pic).grow();
    lines.add<ui::label>(face.text, 14).one_line().centered().height(21);
    if (!in_stock(pack))
        return;
    const std::string count =
        pack.is_unlimited() ? "∞" : std::to_string(hud.myplctrl->settings.GetInt(pack.base_key, 0));
    auto& chip =
        tile.add<ui::panel>(ui::surface::well).radius(7).anchored(ui::anchor::top_right).padding(4, 0);
    chip.add<ui::label>(count, 13).named("count").bold().tint(ui::theme::accent);
}

void sticker_mngr::send_sticker(int pack, int sticker) {
    pl_controller& player = *hud.myplctrl;
    player.sv.sv_send_data_sticker({player.match.mynetid, player.match.team_tag, pack, sticker});
    button->cool_down();
    hud.places.tray->clear();
}

// The result may be null. With three players and three rows, slot 3 finds the empty fourth place
// and slot 4 lies past the end.
sticker_shower* sticker_mngr::bubble_of(int slot) const {
    const auto place = std::size_t(place_of(hud, slot));
    return place < panel_show_sticker.size() ? panel_show_sticker[place] : nullptr;
}

// The player's own sticker is counted when it comes back, so that one which is lost costs nothing. The
// sender's slot is its place in the room.
void sticker_mngr::show_sticker(const strct_sticker& sent, int slot) {
    pl_controller& player = *hud.myplctrl;
    const auto dropped = [&] {
        log_warning(world(),
                    fmt::format("dropped sticker {} of pack {}", sent.nm_sticker, sent.nm_pack_sticker));
    };
    // This has to come before the pack is looked up below, since the number was sent by another
    // game. A negative one becomes huge in the cast and is dropped as well.
    if (std::size_t(sent.nm_pack_sticker) >= packs.list_sticker.size())
        return dropped();

    const str_stickers& pack = packs.list_sticker[sent.nm_pack_sticker];
    // Only the player's own sticker touches the stock; those of others are shown whatever this
    // player has left.
    if (sent.owner == player.match.mynetid && !pack.is_unlimited()) {
        // If the stock has run out by the time the sticker comes back, it is neither counted nor
        // shown, and nothing is logged.
        if (!in_stock(pack))
            return;
        player.reduce_safe_sticker(pack.base_key);
    }
    const auto* sticker = packs.find(sent.nm_pack_sticker, sent.nm_sticker);
    auto* bubble = bubble_of(slot);
    if (!sticker || !bubble)
        return dropped();
    bubble->show_sticker(*sticker, player.match.room.players[slot].name);
}

} // namespace vx
