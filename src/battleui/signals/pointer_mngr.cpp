/*
 * Handles both directions of the team's markers. The button opens a tray of tiles, and a tile
 * dropped on the map calls send_pointer, which passes the marker on and starts the button's rest.
 * Markers that arrive come through on_pointer to show_pointer, the one place here that puts them
 * into the world.
 */
#include "battleui/signals/pointer_mngr.h"

#include "battleui/hud/tray.h"
#include "battleui/signals/cooldown_button.h"
#include "battleui/signals/marker_kinds.h"
#include "battleui/signals/neshan_ctrl.h"
#include "battleui/signals/pointer_btn.h"
#include "battleui/ui_mngr.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {

// The HUD's places and its player controller must exist by now. The button made here is used by
// send_pointer without a check.
void pointer_mngr::awake() {
    button =
        &hud.places.actions->add<cooldown_button>("markers", "marker", [this] { create_list_pointer(); });
    hud.myplctrl->on_pointer.subscribe(*this, [this](const strct_pointer& marker) { show_pointer(marker); });
}

void pointer_mngr::create_list_pointer() {
    auto& panel_pointer = tray::open(hud, "panel_pointer");
    // The loop's number becomes the tile's kind and later the number sent, so reordering the list
    // changes what a sent number means.
    for (int kind = 0; kind < int(std::size(list_txt_pointer)); ++kind)
        panel_pointer.add<pointer_btn>(hud, *this, kind);
}

void pointer_mngr::send_pointer(const strct_pointer& marker) {
    hud.myplctrl->sv.send_pointer(marker);
    button->cool_down();
    hud.places.tray->clear();
}

void pointer_mngr::show_pointer(const strct_pointer& marker) {
    const match_state& match = hud.myplctrl->match;
    // Markers of other teams may arrive too and are ignored without a log entry.
    if (marker.team_tag != match.team_tag)
        return;
    // The number comes from another player's game and is about to index the list. The cast turns a
    // negative number into a huge one, so with six kinds both 6 and -1 are dropped here.
    if (std::size_t(marker.nm_card) >= std::size(list_txt_pointer))
        return log_warning(world(), "dropped a marker of the unknown kind " + std::to_string(marker.nm_card));

    world().each<neshan_ctrl>([&](neshan_ctrl& earlier) {
        if (earlier.owner == match.mynetid)
            earlier.self().destroy();
    });
    object& shown = world().create("marker", {marker.target_pos});
    shown.add<neshan_ctrl>(list_txt_pointer[marker.nm_card], marker.owner);
    destroy_after(shown, 20s);

    // The player's own marker also arrives this way, and needs no message.
    if (marker.owner != match.mynetid)
        hud.show_msg("متحد شما مکانی را نشان کرده!");
}

} // namespace vx
