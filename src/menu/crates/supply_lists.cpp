/*
 * Draws a crate's contents: each line for its size picks a number of different items from one list
 * and gives each a random amount within the limits in the settings.
 */
#include "menu/crates/supply_lists.h"

#include "core/safe_calculator.h"
#include "engine/random.h"

namespace vx {

std::vector<supply_gain> supply_lists::draw(int size, const safeCalculator& settings,
                                            random_source& chance) const {
    std::vector<supply_gain> gains;
    for (const crate_line& line : crate_lines) {
        if (line.size != size)
            continue;
        // A copy, because drawn items are removed from it to prevent repeats within the line. The
        // list must hold at least line.items entries.
        std::vector<strct_get_supply> left = all_supply[line.list];
        for (std::size_t drawn = 0; drawn < line.items; ++drawn) {
            const auto item = left.begin() + chance.range(0, int(left.size()));
            // With amounts "x", a ground item reads "x_gmin" and "x_gmax", any other "x_min" and
            // "x_max".
            const std::string range = line.amounts + std::string(item->is_ground() ? "_g" : "_");
            gains.push_back({*item, chance.range(int(settings.GetFloat(range + "min", 0)),
                                                 int(settings.GetFloat(range + "max", 0)))});
            left.erase(item);
        }
    }
    return gains;
}

} // namespace vx
