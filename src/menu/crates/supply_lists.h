// What supply crates can hold, from data/screens/crates.toml, and the drawing of one crate's contents.
#pragma once

#include <array>
#include <vector>

#include "engine/data/data_node.h"

namespace vx {

class catalogue;
class random_source;
class safeCalculator;
struct catalogue_entry;

struct strct_get_supply {
    // Of the stock that it raises.
    std::string key;
    // Null for a faction's stickers.
    const catalogue_entry* weapon = nullptr;
    int faction = 0;

    bool is_ground() const;
};

struct supply_gain {
    strct_get_supply item;
    int amount = 0;
};

class supply_lists {
public:
    // Throws content_error.
    explicit supply_lists(const catalogue& items,
                          const data_node& file = data_node::load(data_folder() / "screens" / "crates.toml"));

    // For a size of 0, 1 or 2; nothing for any other.
    std::vector<supply_gain> draw(int size, const safeCalculator& settings, random_source& chance) const;

    // Small, medium and large.
    std::array<std::vector<strct_get_supply>, 3> all_supply;
};

} // namespace vx
