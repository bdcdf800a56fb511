// The developer's tools: another game server, and searches without computer players.
#pragma once

namespace vx {

class ui_menu;

void open_debug_panel(ui_menu& menu);

} // namespace vx
