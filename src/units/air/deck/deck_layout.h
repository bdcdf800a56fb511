// The places of an airport, a carrier or a drone base, from its entry's field `deck`, and the presets that
// say what each one builds. The armory writes the presets under these keys, and the deck reads them in a
// match.
#pragma once

#include <string>
#include <vector>

namespace vx {

class catalogue;
class safeCalculator;
struct catalogue_entry;

struct deck_place {
    enum class kind { drone, aircraft, helicopter };

    kind holds;
    int index; // among the places of its kind
    int nm_card;
    // What a model number stands for, and the numbers that this place takes.
    std::vector<const catalogue_entry*> list_model;
    std::vector<int> list_airplane_can_set;
    // The keys of the preset model and, for an aircraft, of its weapon.
    std::string key_nm_airplane, key_nm_missile;
    // The key of its cool-down; aircraft have none.
    std::string key_period;
    // Above 0 it holds so many drones, which are built and launched as one.
    int swarm = 0;

    bool airplane_can_set(int nm_airplane) const;
    // A stored number that does not fit reads as the first that does.
    int preset_model(const safeCalculator& settings) const;
    int preset_missile(const safeCalculator& settings) const;
};

struct deck_layout {
    deck_layout(const catalogue& items, const catalogue_entry& item);

    // In card order: drone positions, aircraft shelters, the helipad.
    std::vector<deck_place> places;
    // A carrier's deck.
    bool moves;
    // The shortest time for which a used drone or helicopter card is refused.
    float shortest_guard;
    // Whether a landing or a loss leaves the custom view open.
    bool keeps_view;
    // Whether the enemy sees no parked drones even where it sees the deck.
    bool hides_drones;
    // Whether an aircraft that has lost its home may take a free shelter here whatever its model.
    bool takes_any_stray;
    // Whether its drones follow a target that nobody owns; aircraft never do.
    bool drones_follow_any;
    // Whether the card of an aircraft whose weapon has run out counts the spent stock, and not that of
    // weapon 0, to which it falls back.
    bool counts_spent_stock;
    // Whether a sortie's ring also reaches as far again as its first weapon's blast, once per hardpoint.
    bool rings_blast;
    // Whether its view switch takes only the three views, and ignores the fourth number.
    bool three_views;
    // A sortie whose first weapon keeps its stock under `fixed_ring_stock` draws a ring of this radius,
    // whatever its damage radius. No ring of its own when the key is empty.
    std::string fixed_ring_stock;
    float fixed_ring = 0;

    bool has(deck_place::kind kind) const;
};

} // namespace vx
