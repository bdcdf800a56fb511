// The factions as the menu presents them, from data/screens/factions.toml, and which of them are open.
#pragma once

#include <vector>

#include "engine/math.h"
#include "menu/unlocks/unlock_condition.h"

namespace vx {

class world;

struct strct_country_item {
    std::string emblem; // an icon
    color tint;
    std::string description;
    std::string display_model;
    // What a computer player of this faction is called in the custom game.
    std::string commander;
    std::string key_buy;
    std::optional<strct_lock_reward> unlock;
};

class faction_table {
public:
    // Throws content_error.
    explicit faction_table(world& in);

    const strct_country_item& operator[](int nm) const { return all_country.at(std::size_t(nm)); }
    // Null for a number that is no faction.
    const strct_country_item* find(int nm) const { return nm >= 0 && nm < size() ? &(*this)[nm] : nullptr; }
    int size() const { return int(all_country.size()); }

    // As markup.
    std::string name(int nm) const;
    // The stored faction; the first one when the store holds nonsense.
    int selected() const;
    strct_unlock_result chk_can_select_country(int nm) const;
    // The custom game is kinder: any one goal met is enough.
    bool chk_play_with_country_in_custome(int nm) const;

private:
    safeCalculator& store;
    const rank_table& ranks;
    std::vector<strct_country_item> all_country;
};

} // namespace vx
