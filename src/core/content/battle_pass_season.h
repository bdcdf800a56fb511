// The battle pass's seasons, from data/online/battle_pass.toml. The back end takes from an item what it
// costs, and the game what it gives.
#pragma once

#include <string>
#include <vector>

namespace vx {

enum class battle_reward_type { unit, skin, missile, stikcer };

struct strct_item_local {
    std::string item_key;
    std::string displayname;
    battle_reward_type type_battle_reward = battle_reward_type::unit;
    // The catalogue entry whose model shows the item; empty for stickers.
    std::string entry;
    int faction = 0;
    int skin = 0;  // which of the entry's skins
    int count = 0; // of missiles or stickers
    // The store key that unlocks the unit or skin, or that counts the stock.
    std::string active_key;

    int xp_required = 0;
    std::string tier; // "free", "silver" or "gold"
};

class catalogue;

struct battle_pass_seasons {
    std::vector<strct_item_local> current;
    std::vector<strct_item_local> previous;

    // Throws content_error.
    static battle_pass_seasons load(const catalogue& entries);
};

} // namespace vx
