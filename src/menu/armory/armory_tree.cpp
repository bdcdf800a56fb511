/*
 * Joins the catalogue with the lock conditions from a data file into one tree of items per
 * faction, and answers questions about locks, skins and stock. The tree is built in the
 * constructor and then stays as it is. What changes during play lives in the store, which is why
 * const methods can still write a player's choice.
 */
#include "menu/armory/armory_tree.h"

#include "core/art/model_library.h"
#include "core/content/skin_lock.h"
#include "core/myfunc_helper.h"
#include "core/objects/skin_mngr.h"
#include "core/safe_calculator.h"
#include "engine/world.h"
#include "online/record/rank_table.h"

namespace vx {
namespace {

// In the order of `entry_kind`.
constexpr const char* kind_words[] = {"building", "ground", "ship",   "helicopter",
                                      "aircraft", "drone",  "missile"};

} // namespace

armory_tree::armory_tree(world& in, const data_node& file)
    : in(in), store(in.service<safeCalculator>()), ranks(in.service<const rank_table>()),
      hint_texts(file["hint"]["steps"].texts()) {
    for (const faction_entry& faction : in.service<const catalogue>().factions()) {
        // Lists follow the order of the factions, so list_building(0) belongs to the first one. A
        // faction without buildings still gets its empty list, which keeps later indexes right.
        auto& list = buildings.emplace_back();
        for (const catalogue_entry* building : faction.buildings)
            list.push_back(read_item(*building, file));
    }
    // The hint's steps index these texts from 0 to 4, so a file with any other count is refused at
    // load.
    if (hint_texts.size() != hint_steps)
        file["hint"].fail("needs five steps");
    // Must stay after the reads above, since it refuses whatever they left untouched.
    file.reject_unread();
}

// Recurses through the products, so these must never lead back to an entry above them. Items point
// into the catalogue, which therefore has to outlive the tree.
armory_item armory_tree::read_item(const catalogue_entry& entry, const data_node& file) const {
    const auto read_condition = [&](const data_node& table) {
        if (!table)
            table.fail("is missing, so " + entry.id + " could never be unlocked");
        return *strct_lock_reward::read(table, in.service<const catalogue>(), ranks, entry.faction);
    };
    // The skin condition goes by kind, so all aircraft share one table, while the unlock condition
    // below goes by the entry's own id.
    armory_item item{.entry = &entry,
                     .prize_skin = read_condition(file["prize_skins"][kind_words[int(entry.kind)]])};
    if (!entry.key_buy.empty())
        item.unlock = read_condition(file["units"][entry.id]);
    for (const catalogue_entry* product : entry.products)
        item.listsub_building.push_back(read_item(*product, file));
    return item;
}

model_ptr armory_tree::model(const catalogue_entry& entry) const {
    return in.service<const model_library>().get(entry.model);
}

strct_unlock_result armory_tree::chk_unlock(const armory_item& item) const {
    return vx::chk_unlock(item.unlock, item.entry->key_buy, store, ranks);
}

strct_unlock_result armory_tree::chk_unlock(const armory_item& item, int nm_skin) const {
    // Skins 0 and 1 are open without a look at the store; skin 2 is the first that needs its
    // condition met.
    if (nm_skin < free_skins)
        return {};
    return vx::chk_unlock(item.prize_skin, skin_key_buy(*item.entry, nm_skin), store, ranks);
}

void armory_tree::unlock_earned() const {
    // The results are dropped, because the calls are made for the flags they store.
    for (const auto& list : buildings)
        for (const armory_item& building : list)
            for (const armory_item& unit : building.listsub_building)
                chk_unlock(unit);
}

int armory_tree::selected_skin(const catalogue_entry& entry) const {
    const int stored = store.GetInt(skin_key(entry), 0);
    // The cast turns a negative number into a huge one, so a single comparison catches both ends:
    // with three skins, a stored -1 or 3 gives skin 0.
    return std::size_t(stored) < model(entry)->skins.size() ? stored : 0;
}

void armory_tree::select_skin(const armory_item& item, int nm_skin) const {
    if (!chk_unlock(item, nm_skin).locked())
        store.set_chksum(skin_key(*item.entry), nm_skin);
}

std::string armory_tree::stock_text(const catalogue_entry& entry) const {
    if (entry.stock_key.empty())
        return {};
    return myfunc_helper::find_missile_unlimited(store, entry.base_key)
               ? "∞"
               : std::to_string(store.GetInt(entry.stock_key, 0));
}

} // namespace vx
