// Everything that the nine factions can build, read from data/factions/. It is the one source for the
// battle, the computer players, the armory and the settings record. Read-only once loaded.
//
// An entry's tunable numbers (health, speed, damage, prices) are only the defaults of its settings keys:
// the game reads them from the settings store, where the server may have replaced them.
#pragma once

#include <map>

#include "engine/data/data_node.h"

namespace vx {

inline constexpr int faction_count = 9;

enum class entry_kind { building, ground, ship, helicopter, aircraft, drone, missile, air_weapon };
enum class building_role { base, production, antiair, airport, navy, information, missile, gfactory, special };

// One weapon module: `canon = { ... }` of `us_abram` has the word "canon" and the key "us_abram_canon".
struct module_entry {
    std::string word;
    std::string key;
    data_node data;
};

struct catalogue_entry {
    std::string id;
    entry_kind kind = entry_kind::building;
    int faction = 0;
    std::string name; // Persian
    std::string model;

    // Settings keys; empty where the entry has none.
    std::string base_key, cost_key, health_key;
    std::string key_buy;   // holds 1 once the player has unlocked it; empty when never locked
    std::string stock_key; // missiles and aircraft weapons

    std::vector<module_entry> modules;

    // Buildings
    building_role role = building_role::special;
    int nm_item = -1; // place on the build bar
    std::string basekey_card;
    float build_time = 0;
    // Ids of the buildings that must stand first.
    std::vector<std::string> needs;

    // The whole entry, with `like` resolved. Behaviours read their own fields from it.
    data_node data;
};

struct faction_entry {
    int index = 0;
    std::string code; // "ir"
    // Each in the order of the file, which is the order of the build bar, the cards and the model numbers.
    std::vector<const catalogue_entry*> buildings, ground, ships, helicopters, aircraft, drones, missiles,
        air_weapons;
    data_node data;

    // Null when the faction has none.
    const catalogue_entry* building(building_role role) const;
};

class catalogue {
public:
    // Throws content_error, naming the file and the entry.
    explicit catalogue(const std::filesystem::path& data = data_folder());
    catalogue(const catalogue&) = delete;

    const std::vector<faction_entry>& factions() const { return all_factions; }
    const std::vector<std::unique_ptr<catalogue_entry>>& entries() const { return all_entries; }

    // These give null for what does not exist, so they are safe with numbers from the wire.
    const faction_entry* faction(int index) const;
    const faction_entry* faction(std::string_view code) const;
    const catalogue_entry* find(std::string_view id) const;
    const catalogue_entry* build_item(int nm_country, int nm_item) const;

    // The entry that a field names; a dangling name is that field's error.
    const catalogue_entry& referenced(const data_node& field) const;

private:
    std::vector<faction_entry> all_factions;
    std::vector<std::unique_ptr<catalogue_entry>> all_entries;
    std::map<std::string, const catalogue_entry*, std::less<>> by_id;
};

} // namespace vx
