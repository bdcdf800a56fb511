// What the battle screen shows of the coordinator's own state.
#pragma once

namespace vx {

namespace ui {
class widget;
}
class server_base;

// Covers the screen while the other players load.
void add_wait_panel(ui::widget& over, server_base& sv);
// Shows while the match has no connection.
void add_net_warning(ui::widget& to, server_base& sv);
// A recording's speed button, and its details button with the panel that it opens.
void add_replay_controls(ui::widget& buttons, ui::widget& notices, server_base& sv);

} // namespace vx
