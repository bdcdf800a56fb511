// What supply crates can hold, from data/screens/crates.toml: the game draws a crate's contents from it, and
// the back end bounds by it what an opened crate may add to the stocks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/data/data_node.h"

namespace vx {

class catalogue;
struct catalogue_entry;

struct strct_get_supply {
    // Of the stock that it raises.
    std::string key;
    // Null for a faction's stickers.
    const catalogue_entry* weapon = nullptr;
    int faction = 0;

    bool is_ground() const;
};

// One row of a crate: so many distinct items of one list, each in the amounts of its settings.
struct crate_line {
    int size, list;
    std::size_t items;
    // The settings of its amounts begin with this, then "_min" and "_max", or "_gmin" and "_gmax".
    const char* amounts;
};

inline constexpr crate_line crate_lines[] = {
    {0, 0, 5, "boxsmall"},         {1, 0, 7, "boxsmall_in_medium"}, {1, 1, 2, "boxmedium"},
    {2, 0, 8, "boxsmall_in_larg"}, {2, 1, 5, "boxmedium_in_larg"},  {2, 2, 2, "boxlarg"},
};

class crate_contents {
public:
    // Throws content_error.
    explicit crate_contents(const catalogue& items,
                            const data_node& file = data_node::load(data_folder() / "screens" /
                                                                    "crates.toml"));

    // Small, medium and large; no key is in two lists.
    std::array<std::vector<strct_get_supply>, 3> all_supply;
};

} // namespace vx
