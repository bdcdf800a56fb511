/*
 * Joins the catalogue's factions with their entries in a settings file, then answers which one is
 * selected and which are open. A faction's number is its position in the catalogue's order, and
 * the same number is what the store keeps.
 */
#include "menu/factions/faction_table.h"

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "online/record/rank_table.h"

namespace vx {

faction_table::faction_table(world& in)
    : store(in.service<safeCalculator>()), ranks(in.service<const rank_table>()) {
    const auto& items = in.service<const catalogue>();
    const data_node file = data_node::load(data_folder() / "screens" / "factions.toml");
    for (const faction_entry& faction : items.factions()) {
        const data_node entry = file[faction.code];
        all_country.push_back({.emblem = "emblem_" + faction.code,
                               .tint = entry["tint"].color(),
                               .description = entry["description"].text(),
                               .display_model = items.referenced(entry["shows"]).model,
                               .commander = entry["commander"].text(),
                               .key_buy = entry["key_buy"].text(""),
                               .unlock = strct_lock_reward::read(entry["unlock"], items, ranks)});
        // Stops a file that locks faction 0, because selected() and the faction page both fall
        // back to 0 without asking.
        if (faction.index == 0 && entry["unlock"])
            entry.fail("must be free, since a locked choice falls back to it");
    }
    // Must come after every read, since it objects to whatever was not asked for, such as a
    // misspelt key.
    file.reject_unread();
}

std::string faction_table::name(int nm) const {
    return ui::escape(chk_name_country(store, nm));
}

int faction_table::selected() const {
    const int nm = store.GetInt("nm_country", 0);
    // A stored number outside the table, such as -1 or size(), reads as 0, so the result can index
    // the table as long as it isn't empty.
    return nm >= 0 && nm < size() ? nm : 0;
}

strct_unlock_result faction_table::chk_can_select_country(int nm) const {
    return chk_unlock((*this)[nm].unlock, (*this)[nm].key_buy, store, ranks);
}

// Open when bought (the store holds exactly 1 under its key), when it has no lock, or when any one
// goal is met. The lock is tested before it is read, so keep that order.
bool faction_table::chk_play_with_country_in_custome(int nm) const {
    const strct_country_item& faction = (*this)[nm];
    return (!faction.key_buy.empty() && store.GetInt(faction.key_buy, 0) == 1) || !faction.unlock ||
           any_goal_met(*faction.unlock, store, ranks);
}

} // namespace vx
