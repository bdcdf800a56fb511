// The armory's items: each faction's buildings and what they make. It is made from the battle's catalogue,
// and data/screens/armory.toml adds only the locks and the hint.
#pragma once

#include <vector>

#include "core/content/catalogue.h"
#include "engine/graphics/model.h"
#include "menu/unlocks/unlock_condition.h"

namespace vx {

class world;

// A building, or something that one makes.
struct armory_item {
    const catalogue_entry* entry;
    std::optional<strct_lock_reward> unlock;
    // Of its skins beyond the free ones.
    strct_lock_reward prize_skin;
    std::vector<armory_item> listsub_building;

    bool is_customizable() const { return entry->kind == entry_kind::building && entry->data["deck"]; }
};

class armory_tree {
public:
    static constexpr int free_skins = 2;
    static constexpr std::size_t hint_steps = 5;

    // Throws content_error.
    explicit armory_tree(world& in,
                         const data_node& file = data_node::load(data_folder() / "screens" / "armory.toml"));

    const std::vector<armory_item>& list_building(int nm_country) const { return buildings.at(nm_country); }
    const std::vector<std::string>& hint() const { return hint_texts; }
    model_ptr model(const catalogue_entry& entry) const;

    strct_unlock_result chk_unlock(const armory_item& item) const;
    strct_unlock_result chk_unlock(const armory_item& item, int nm_skin) const;
    // A battle reads only the stored flags, so they must not wait for a visit to the armory.
    void unlock_earned() const;

    // The skin that it wears in battle.
    int selected_skin(const catalogue_entry& entry) const;
    // A locked skin is not stored.
    void select_skin(const armory_item& item, int nm_skin) const;
    // "12" or "∞"; empty for what is not kept in stock.
    std::string stock_text(const catalogue_entry& entry) const;

private:
    armory_item read_item(const catalogue_entry& entry, const data_node& file) const;

    world& in;
    safeCalculator& store;
    const rank_table& ranks;
    std::vector<std::vector<armory_item>> buildings;
    std::vector<std::string> hint_texts;
};

} // namespace vx
