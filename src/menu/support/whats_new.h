// What this version brings.
#pragma once

namespace vx {

class ui_menu;

void add_whats_new(ui_menu& menu);

} // namespace vx
