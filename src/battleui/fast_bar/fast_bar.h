// A fast bar: the cards of all the player's buildings of one kind in one row. Each card is wired to one
// building and counts those that could use it, so one use fires one building.
#pragma once

#include "core/cards/card_face.h"

namespace vx {

class catalogue;
class pl_controller;
struct catalogue_entry;
struct faction_entry;

// One row of data/screens/fast_bars.toml.
struct fast_bar {
    enum class kind { air, missile, ability, toggle };

    const catalogue_entry* building;
    kind lists;
    std::string icon;
    bool carriers, blast_circle, shows_cost;
    // In card order, rather than in the order in which the buildings offer them.
    bool by_number;

    // From the local player's finished buildings that are not disabled.
    std::vector<card_face> cards(pl_controller& player) const;
};

// Throws content_error.
std::vector<fast_bar> read_fast_bars(const catalogue& items, const faction_entry& faction);

} // namespace vx
