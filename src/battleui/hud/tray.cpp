/*
 * Empties the shared tray place before filling it, which is what keeps two trays from being open
 * together, and hands the new one back for the caller to fill.
 */
#include "battleui/hud/tray.h"

#include "battleui/hud/hud_style.h"
#include "battleui/ui_mngr.h"

namespace vx {

tray& tray::open(ui_mngr& hud, std::string name) {
    hud.places.tray->clear();
    auto& made = hud.places.tray->add<tray>();
    made.named(std::move(name)).arrange_as(ui::flow::row).padding(hud::gap).gap(hud::gap);
    made.add<hud::square_button>("close", "close", [&made] { made.destroy(); }).quiet();
    made.pop_in();
    return made;
}

} // namespace vx
