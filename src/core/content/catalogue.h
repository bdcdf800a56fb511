// Everything that the nine factions can build, read from data/factions/. It is the one source for the
// battle, the computer players, the armory and the settings record. Read-only once loaded.
//
// An entry's tunable numbers (health, speed, damage, prices) are only the defaults of its settings keys:
// the game reads them from the settings store, where the server may have replaced them.
#pragma once

#include <map>
#include <unordered_map>

#include "core/content/setting.h"
#include "engine/data/data_node.h"

namespace vx {

inline constexpr int faction_count = 9;

enum class entry_kind { building, ground, ship, helicopter, aircraft, drone, missile, air_weapon };
enum class building_role {
    base,
    production,
    antiair,
    airport,
    navy,
    information,
    missile,
    gfactory,
    special
};

// One weapon module: `canon = { ... }` of `us_abram` has the word "canon" and the key "us_abram_canon".
struct module_entry {
    std::string word;
    std::string key;
    int shots = 1;  // the default of "_nm_shoot"
    data_node data; // with its own `like` resolved
};

struct catalogue_entry {
    std::string id;
    entry_kind kind = entry_kind::building;
    int faction = 0;
    std::string name;  // Persian
    std::string model; // the entry's id, unless its field `model` names another
    // The templates that it is `like`, nearest first: "drone_carrier", "carrier", "ship".
    std::vector<std::string> templates;

    // Settings keys; empty where the entry has none.
    std::string base_key, cost_key, health_key;
    std::string key_buy;   // holds 1 once the player has unlocked it; empty when never locked
    std::string stock_key; // missiles and aircraft weapons

    // Its place in its faction's list of its kind: a ground unit's or ship's card, an aircraft's model
    // number.
    int number = 0;
    const catalogue_entry* made_by = nullptr; // the building; null for buildings and aircraft weapons
    std::vector<module_entry> modules;

    // Buildings
    building_role role = building_role::special;
    int nm_item = -1; // place on the build bar
    std::string basekey_card;
    float build_time = 0;
    // Ids of the buildings that must stand first: all of `needs`, and one of `needs_one_of` if it has any.
    std::vector<std::string> needs, needs_one_of;
    // A one-time card that must have been used first, and the one that this building offers.
    std::string needs_ability, grants;
    bool one_of_a_kind = false;
    // Where it may stand: how far from the flag, and from a capture zone that a construction vehicle
    // covers; whether only where its owner has revealed the ground, and whether only on the ground-battle
    // maps.
    float build_distance = 90, zone_build_distance = 60;
    bool must_in_show_area = false, must_only_in_ground_mode = false;
    // The build bar's entry logs what each placement test found.
    bool debug_mode = false;
    // Automatic weapons, in mode order. `key` is the settings group; `word` is canon, lmg, laser, luncher or
    // shield.
    std::vector<module_entry> anti_air;
    // Everything that is `made_by` it, by kind and then in card order.
    std::vector<const catalogue_entry*> products;

    // Aircraft
    int hardpoints = 0;      // the default of "_number_missile"
    std::string ability_key; // the aircraft's name in its weapons' ability keys
    // By weapon number: those for the ground first, beginning with the one that is always at hand.
    std::vector<const catalogue_entry*> weapons;

    bool air_to_air = false; // aircraft weapons
    // Aircraft weapons: the model record's own flag, which the views read: its "_is_unlimited" as the game
    // ships it. Whether a sortie spends stock is the setting's, which a server may change.
    bool unlimited = false;
    std::string key_radius_explode;                // aircraft weapons; empty when it adds nothing
    const catalogue_entry* second_stage = nullptr; // missiles

    // The whole entry, with `like` resolved. Behaviours read their own fields from it.
    data_node data;

    bool is_like(std::string_view template_name) const;
    // Null when it has none.
    const module_entry* module(std::string_view word) const;
    std::vector<const catalogue_entry*> products_of(entry_kind kind) const;
};

struct faction_entry {
    int index = 0;
    std::string code;        // "ir"
    std::string name_key;    // the setting that holds its name
    std::string sticker_key; // the player's stock of its stickers; empty when it has none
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
    // The text of a field that names a setting; a key that the settings record lacks is that field's error.
    std::string setting_key(const data_node& field) const;

    // The settings record's fields, in order, with their defaults.
    const std::vector<setting>& settings() const { return all_settings; }
    // The place of a key among them, or -1.
    int find_setting(std::string_view key) const;
    // The keys of all that a player keeps a stock of: aircraft weapons, missiles, stickers.
    std::vector<std::string> stock_keys() const;

    // Fails for a field that neither the catalogue nor, by now, any behaviour has read.
    void reject_unread() const;

private:
    void read_faction(const data_node& file, std::string code, const data_node& templates);
    void link(catalogue_entry& entry);
    void add_settings(const std::vector<setting>& settings, const data_node& source);

    std::vector<setting> all_settings;
    std::unordered_map<std::string, int> setting_places;
    std::vector<faction_entry> all_factions;
    std::vector<std::unique_ptr<catalogue_entry>> all_entries;
    std::map<std::string, catalogue_entry*, std::less<>> by_id;
};

} // namespace vx
