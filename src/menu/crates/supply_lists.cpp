#include "menu/crates/supply_lists.h"

#include <algorithm>
#include <set>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/random.h"

namespace vx {
namespace {

struct crate_line {
    int size, list;
    std::size_t items;
    // The settings of its amounts begin with this.
    const char* amounts;
};

constexpr crate_line lines[] = {
    {0, 0, 5, "boxsmall"},         {1, 0, 7, "boxsmall_in_medium"}, {1, 1, 2, "boxmedium"},
    {2, 0, 8, "boxsmall_in_larg"}, {2, 1, 5, "boxmedium_in_larg"},  {2, 2, 2, "boxlarg"},
};
constexpr const char* list_names[] = {"small", "medium", "large"};

} // namespace

bool strct_get_supply::is_ground() const {
    return weapon && weapon->kind == entry_kind::missile;
}

supply_lists::supply_lists(const catalogue& items, const data_node& file) {
    std::set<std::string> keys;
    for (std::size_t list = 0; list < all_supply.size(); ++list) {
        const auto add = [&](const data_node& field, strct_get_supply item) {
            if (item.key.empty())
                field.fail("is not kept in stock");
            if (!keys.insert(item.key).second)
                field.fail("is listed twice");
            all_supply[list].push_back(std::move(item));
        };
        for (const data_node& field : file[list_names[list]]["weapons"].items()) {
            const catalogue_entry& weapon = items.referenced(field);
            add(field, {weapon.stock_key, &weapon, weapon.faction});
        }
        for (const data_node& field : file[list_names[list]]["stickers"].items()) {
            const faction_entry* faction = items.faction(field.text());
            if (!faction)
                field.fail("is not a faction");
            add(field, {faction->sticker_key, nullptr, faction->index});
        }
    }
    for (const crate_line& line : lines)
        if (all_supply[line.list].size() < line.items)
            file[list_names[line.list]].fail("has fewer items than a crate draws from it");
    file.reject_unread();
}

std::vector<supply_gain> supply_lists::draw(int size, const safeCalculator& settings,
                                            random_source& chance) const {
    std::vector<supply_gain> gains;
    for (const crate_line& line : lines) {
        if (line.size != size)
            continue;
        std::vector<strct_get_supply> left = all_supply[line.list];
        for (std::size_t drawn = 0; drawn < line.items; ++drawn) {
            const auto item = left.begin() + chance.range(0, int(left.size()));
            const std::string range = line.amounts + std::string(item->is_ground() ? "_g" : "_");
            gains.push_back({*item, chance.range(int(settings.GetFloat(range + "min", 0)),
                                                 int(settings.GetFloat(range + "max", 0)))});
            left.erase(item);
        }
    }
    return gains;
}

} // namespace vx
