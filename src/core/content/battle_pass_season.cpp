/*
 * Reads the two season lists of the battle pass into items that carry both what the player sees
 * and the store key behind the reward. Each row goes through read_item, where the field that it
 * has (unit, skin, stock or stickers) decides the kind of reward. Names are resolved through the
 * catalogue, which must be loaded first.
 */
#include "core/content/battle_pass_season.h"

#include <algorithm>

#include "core/content/catalogue.h"
#include "core/content/skin_lock.h"

namespace vx {
namespace {

void show_as(strct_item_local& item, const catalogue_entry& entry) {
    item.displayname = entry.name;
    item.entry = entry.id;
    item.faction = entry.faction;
}

strct_item_local read_item(const catalogue& entries, const data_node& row) {
    using enum battle_reward_type;
    strct_item_local item{
        .item_key = row["key"].text(), .xp_required = row["xp"].integer(), .tier = row["tier"].text()};
    row["tier"].choice({"free", "silver", "gold"});

    if (row["unit"]) {
        const catalogue_entry& entry = entries.referenced(row["unit"]);
        show_as(item, entry);
        item.active_key = entry.key_buy;
    } else if (row["skin"]) {
        // In a skin row `of` names the entry, while `skin` is the number of the skin.
        const catalogue_entry& entry = entries.referenced(row["of"]);
        show_as(item, entry);
        item.displayname = "پوسته‌ی " + item.displayname;
        item.type_battle_reward = skin;
        item.skin = row["skin"].integer();
        item.active_key = skin_key_buy(entry, item.skin);
    } else if (row["stock"]) {
        const catalogue_entry& entry = entries.referenced(row["stock"]);
        show_as(item, entry);
        item.type_battle_reward = missile;
        item.count = row["count"].integer();
        item.active_key = entry.stock_key;
    } else if (const faction_entry* faction = entries.faction(row["stickers"].text())) {
        // The catalogue stores each faction's name as text under its name_key while loading, so
        // the key is found here and std::get meets a string.
        const setting& name = entries.settings().at(entries.find_setting(faction->name_key));
        item.displayname = "استیکر " + std::get<std::string>(name.value);
        item.type_battle_reward = stikcer;
        item.faction = faction->index;
        item.count = row["count"].integer();
        item.active_key = faction->sticker_key;
    }
    // Stops a unit that is never locked, a stock reward for an entry without a stock key, and
    // stickers of a faction that is unknown or has none.
    if (item.active_key.empty())
        row.fail("names nothing that can be unlocked or kept in stock");
    return item;
}

std::vector<strct_item_local> read_season(const catalogue& entries, const data_node& rows) {
    std::vector<strct_item_local> items;
    for (const data_node& row : rows.items()) {
        // Compares only with earlier rows of the same season, so the current and the previous one
        // may share a key.
        if (std::ranges::count(items, row["key"].text(), &strct_item_local::item_key) > 0)
            row["key"].fail("is used twice");
        items.push_back(read_item(entries, row));
    }
    return items;
}

} // namespace

battle_pass_seasons battle_pass_seasons::load(const catalogue& entries) {
    const data_node file = data_node::load(data_folder() / "online/battle_pass.toml");
    // Both lists must be read before reject_unread, or their rows would still count as unread.
    battle_pass_seasons seasons{read_season(entries, file["current"]),
                                read_season(entries, file["previous"])};
    file.reject_unread();
    return seasons;
}

} // namespace vx
