// A fast bar: the cards of all the player's buildings of one kind in one row. Each card is wired to one
// building and counts those that could use it, so one use fires one building.
#pragma once

#include "core/cards/card_face.h"

namespace vx {

class catalogue;
class pl_controller;
class strct_obj_base;
struct catalogue_entry;
struct faction_entry;

// One row of data/screens/fast_bars.toml.
struct fast_bar {
    enum class kind { air, missile, ability, toggle };

    const catalogue_entry* building;
    kind lists;
    std::string icon;
    bool carriers, blast_circle, shows_cost;
    // Whether a drone's card draws its reach around the cursor, as it does on the building's own row.
    bool drone_circle;
    // Whether an aircraft's card takes its deck's fixed ring, as the deck's own row does.
    bool fixed_ring;
    // Whether an aircraft's card shows its weapon unlimited by the weapon's setting, not by its record.
    bool setting_unlimited;
    // Whether a missile bar's satellite card draws the reach of its reveal.
    bool reveal_circle;
    // Whether a missile bar passes over the sites that are not ready, and whether each of its slots waits
    // for its own card's cool-down.
    bool ready_sites, card_cooldown;
    // Whether a missile bar offers a slot's card by the launcher's own unlimited flag, rather than by the
    // setting (which still counts the sites and writes the stock).
    bool record_unlimited;
    // In card order, rather than in the order in which the buildings offer them.
    bool by_number;
    // Whether a toggle bar's card is used up while its building's gun is not loaded, whichever card it is.
    bool greys_unloaded;

    // From the local player's finished buildings that are not disabled.
    std::vector<card_face> cards(pl_controller& player) const;
    // Whether this bar is rebuilt after the object has carried out a card: one of its buildings or carriers.
    bool rebuilt_after(const strct_obj_base& executor) const;
};

// Throws content_error.
std::vector<fast_bar> read_fast_bars(const catalogue& items, const faction_entry& faction);

} // namespace vx
