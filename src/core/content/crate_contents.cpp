/*
 * Fills the three supply lists from weapons and stickers named in the file, turning each name into
 * a stock key through the catalogue. Then it checks that every list is long enough for the crates
 * that draw on it.
 */
#include "core/content/crate_contents.h"

#include <set>

#include "core/content/catalogue.h"

namespace vx {
namespace {

constexpr const char* list_names[] = {"small", "medium", "large"};

} // namespace

bool strct_get_supply::is_ground() const {
    // Stickers have no weapon and so give false.
    return weapon && weapon->kind == entry_kind::missile;
}

crate_contents::crate_contents(const catalogue& items, const data_node& file) {
    // Shared by all three lists, so a key in one cannot return in another.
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
    // Items drawn for a line are distinct, so the small list needs at least 8, the most that a
    // line takes from it.
    for (const crate_line& line : crate_lines)
        if (all_supply[line.list].size() < line.items)
            file[list_names[line.list]].fail("has fewer items than a crate draws from it");
    file.reject_unread();
}

} // namespace vx
