// Pieces that the support, ban and update panels share.
#pragma once

#include "engine/ui/button.h"
#include "online/outside_links.h"

namespace vx {

class ui_menu;

// A caption and a value, with a button named `name` that copies the value.
void add_copy_row(ui::widget& to, ui_menu& menu, std::string name, std::string caption, std::string value);
// A caption and the value as it stands, empty or not; the row is named `name`.
void add_value_row(ui::widget& to, std::string name, std::string caption, std::string value);

// Opens a page outside the game, or says that it cannot.
ui::button& add_link_button(ui::widget& to, ui_menu& menu, std::string name, std::string_view caption,
                            std::string icon, outside_link which);

} // namespace vx
