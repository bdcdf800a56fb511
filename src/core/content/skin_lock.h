// The lock of a skin, which the armory and the battle pass share.
#pragma once

#include "core/content/catalogue.h"

namespace vx {

// The settings key that holds 1 once the player has unlocked that skin of the entry's model.
inline std::string skin_key_buy(const catalogue_entry& item, int skin) {
    return item.id + "_owns_skin" + std::to_string(skin);
}

} // namespace vx
