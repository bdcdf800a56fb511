// Announces something that the player has won or unlocked. Add it to the menu's popups, and fill its picture.
#pragma once

#include "engine/ui/dialog.h"

namespace vx {

class reward_notice final : public ui::dialog {
public:
    // Both are plain text.
    reward_notice(std::string_view item_name, std::string_view outcome);

    ui::stack& picture() const { return *stage; }

private:
    ui::stack* stage;
};

} // namespace vx
