// The end panel: the banner, the local player's figures and the way back to the menu.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

class ui_mngr;
struct match_outcome;

struct result_screen final : ui::panel {
    result_screen(ui_mngr& hud, const match_outcome& outcome);
};

} // namespace vx
