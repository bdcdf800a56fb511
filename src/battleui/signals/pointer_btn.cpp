/*
 * Turns a drag from the tray into a marker on the map. While the drag lasts, aim traces the sight
 * and moves a cursor; release removes the cursor and, if the spot can be used, hands the marker to
 * pointer_mngr for sending.
 */
#include "battleui/signals/pointer_btn.h"

#include "battleui/cards/card_cursor.h"
#include "battleui/hud/hud_style.h"
#include "battleui/signals/marker_kinds.h"
#include "battleui/signals/pointer_mngr.h"
#include "battleui/ui_mngr.h"
#include "core/player/pl_controller.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace vx {

// The number indexes list_txt_pointer unchecked, so it must be a place in that list. It is kept in
// the card face because release sends it as the marker's kind.
pointer_btn::pointer_btn(ui_mngr& hud, pointer_mngr& mypointer, int nmcard)
    : command_tile(hud, "marker_" + std::to_string(nmcard), list_txt_pointer[nmcard].label),
      mypointer(mypointer) {
    const marker_kind& kind = list_txt_pointer[nmcard];
    face.nmcard = nmcard;
    face.card.can_select_sea = true;

    size(88, 80);
    txt_cost->hide();
    img_item->add<ui::icon>(kind.symbol, 38, kind.tint).anchored(ui::anchor::center);
    allow_drags();
}

void pointer_btn::aim(const ray& sight) {
    drag.trace(sight);
    // A sight that meets no target leaves the cursor as it was.
    if (!drag.target_pos)
        return;
    // Created on the first hit and reused for the later ones.
    if (!cursor) {
        cursor = world().create("marker cursor");
        cursor->add<card_cursor>(0, hud::usable);
    }
    cursor->get<card_cursor>()->show(drag);
}

void pointer_btn::release() {
    remove_cursor();
    // The target is read on the strength of can_use alone, so can_use may be true only when there
    // is a target.
    if (drag.can_use)
        mypointer.send_pointer(
            {face.nmcard, *drag.target_pos, myplctrl.match.mynetid, myplctrl.match.team_tag});
}

} // namespace vx
