// A row of choices that opens above the action buttons. Only one is open at a time.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

class ui_mngr;

class tray final : public ui::panel {
public:
    // Takes the place of whichever was open.
    static tray& open(ui_mngr& hud, std::string name);
};

} // namespace vx
