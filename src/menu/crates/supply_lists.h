// The drawing of one crate's contents from what crates can hold.
#pragma once

#include "core/content/crate_contents.h"

namespace vx {

class random_source;
class safeCalculator;

struct supply_gain {
    strct_get_supply item;
    int amount = 0;
};

class supply_lists : public crate_contents {
public:
    using crate_contents::crate_contents;

    // For a size of 0, 1 or 2; nothing for any other.
    std::vector<supply_gain> draw(int size, const safeCalculator& settings, random_source& chance) const;
};

} // namespace vx
