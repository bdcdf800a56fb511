/*
 * Turns one node of content data into a catalogue_entry. read_entry resolves what the node
 * inherits from templates, fills the fields that do not depend on the kind, and then lets a switch
 * read the rest, with read_building and read_modules for the longer cases. The base key is settled
 * before the price and health keys, because the health key and several defaults are built from it.
 * Weapons and modules are kept with their own inherited data, so that their numbers can be read
 * later.
 */
#include "core/content/entry_reader.h"

#include <algorithm>

namespace vx {
namespace {

// In the order of building_role.
constexpr std::string_view role_words[] = {"base", "production",  "anti_air", "airport",
                                           "navy", "information", "missile",  "gfactory"};

// Only a field with one of these keys is taken for a module of the entry; read_modules passes over
// the others without an error.
constexpr std::string_view module_words[] = {
    "canon",         "lmg",   "luncher", "luncher_ground", "luncher_navy", "luncher_antiair",
    "luncher_ajdar", "ajdar", "laser",   "disable",        "radar",        "self_explode",
    "entehari",      "inc",   "dron"};

void read_building(catalogue_entry& entry, const data_node& templates) {
    const auto& data = entry.data;
    entry.base_key = data["base_key"].text();
    const auto role = data["role"].text();
    entry.role = role_named(role);
    // role_named answers `special` for an unknown word, so a misspelt role would slip through.
    // Only the word "special" itself may give that role: "anti_air" is accepted, "antiair" fails.
    if (entry.role == building_role::special && role != "special")
        data["role"].fail("is not a building's role");
    // A building with card periods names its cards after its base key unless the file says
    // otherwise; without periods the default is empty.
    entry.basekey_card = data["basekey_card"].text(data["card_periods"] ? entry.base_key : "");
    entry.build_time = data["build_time"].number();
    // Written as a negation so that NaN is refused too.
    if (!(entry.build_time > 0))
        data["build_time"].fail("must be above 0");
    entry.needs_ability = data["needs_ability"].text("");
    entry.grants = data["grants"].text("");
    entry.one_of_a_kind = data["one_of_a_kind"].flag();
    entry.build_distance = data["build_distance"].number(entry.build_distance);
    entry.zone_build_distance = data["zone_build_distance"].number(entry.zone_build_distance);
    entry.must_in_show_area = data["must_in_show_area"].flag();
    entry.must_only_in_ground_mode = data["must_only_in_ground_mode"].flag();
    entry.debug_mode = data["debug_mode"].flag();
    for (const auto& each : data["anti_air"].items()) {
        const auto weapon = each.inherit(templates);
        weapon["module"].choice({"canon", "lmg", "laser", "luncher", "shield"});
        entry.anti_air.push_back({.word = weapon["module"].text(), .key = each.key(), .data = weapon});
    }
}

void read_modules(catalogue_entry& entry, const data_node& templates) {
    for (const auto& field : entry.data.items()) {
        // The word list is the only filter, so a new kind of module must be added there before it
        // is read at all.
        if (std::ranges::find(module_words, field.key()) == std::end(module_words))
            continue;
        const auto module = field.inherit(templates);
        // Without a key of its own, a module "lmg" of the base key "tank" becomes "tank_lmg".
        // Shots default to 1.
        entry.modules.push_back({.word = field.key(),
                                 .key = module["key"].text(entry.base_key + "_" + field.key()),
                                 .shots = module["nm_shoot"].integer(1),
                                 .data = module});
    }
}

} // namespace

// The position in the list is the enum's value: "navy" is 4. A word that is not found gives 8, one
// past the last, which is `special`.
building_role role_named(std::string_view word) {
    return building_role(std::ranges::find(role_words, word) - std::begin(role_words));
}

catalogue_entry read_entry(const data_node& source, entry_kind kind, const data_node& templates) {
    const auto data = source.inherit(templates);
    catalogue_entry entry{.id = source.key(), .kind = kind, .name = data["name"].text(), .data = data};
    // Follows "like" from the entry's own node upwards, nearest template first: if a is like b and
    // b is like c, the list is b, c. The step reads back() only after the body has pushed a name.
    for (auto level = source; level["like"]; level = templates[entry.templates.back()])
        entry.templates.push_back(level["like"].text());
    // A table is a recipe, which the model library reads.
    entry.model = data["model"].is_table() ? entry.id : data["model"].text(entry.id);
    // The default for the kinds that name no base key; read_building replaces it, so this must
    // come before the switch.
    entry.base_key = entry.id;
    entry.key_buy = data["key_buy"].text("");

    switch (kind) {
    case entry_kind::building:
        read_building(entry, templates);
        break;
    case entry_kind::ground:
    case entry_kind::ship:
    case entry_kind::helicopter:
        read_modules(entry, templates);
        break;
    case entry_kind::aircraft:
        entry.hardpoints = data["stats"]["number_missile"].integer();
        entry.ability_key = data["ability_key"].text(entry.base_key);
        break;
    case entry_kind::drone:
        break;
    case entry_kind::missile:
        // One that no card launches has neither a stock nor a price.
        entry.stock_key = data["stock_key"].text("");
        break;
    case entry_kind::air_weapon:
        entry.stock_key = data["stock_key"].text();
        entry.air_to_air = data["air_to_air"].flag();
        entry.unlimited = data["stats"]["is_unlimited"].flag();
        if (data["stats"]["radius_explode"])
            entry.key_radius_explode = entry.base_key + "_radius_explode";
        // Leaves before the lines below, so an air weapon has neither a cost key nor a health key.
        return entry;
    }
    if (kind != entry_kind::missile || !entry.stock_key.empty())
        entry.cost_key = data["cost_key"].text();
    // Stays after the switch, since a building's base key is only known by then.
    entry.health_key = entry.base_key + "_mxhealth";
    return entry;
}

} // namespace vx
