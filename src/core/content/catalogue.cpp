/*
 * Loads the faction files into one linked set of entries and answers lookups on it. The
 * constructor works in passes: it reads all factions, links the entries by name, checks each
 * faction and then adds the entries' settings. The faction lists, by_id and the links are plain
 * pointers into all_entries, so an entry must neither go nor be replaced while the catalogue
 * lives. Settings form one list with an index by key, and their places follow from the order of
 * loading.
 */
#include "core/content/catalogue.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "core/content/entry_reader.h"
#include "core/content/faction_checks.h"
#include "core/content/setting_families.h"

namespace vx {
namespace {

// Their order is stored in profiles and sent over the wire.
constexpr const char* faction_codes[faction_count] = {"ir", "ch", "us", "tr", "ru", "nz", "eu", "is", "kr"};

// The order of the rows is the order in which a faction's entries are created, and so that of the
// kinds in each building's products.
constexpr struct {
    std::string_view name;
    entry_kind kind;
    std::vector<const catalogue_entry*> faction_entry::*list;
} sections[] = {
    {"building", entry_kind::building, &faction_entry::buildings},
    {"ground", entry_kind::ground, &faction_entry::ground},
    {"ship", entry_kind::ship, &faction_entry::ships},
    {"helicopter", entry_kind::helicopter, &faction_entry::helicopters},
    {"aircraft", entry_kind::aircraft, &faction_entry::aircraft},
    {"drone", entry_kind::drone, &faction_entry::drones},
    {"missile", entry_kind::missile, &faction_entry::missiles},
    {"air_weapon", entry_kind::air_weapon, &faction_entry::air_weapons},
};

// A field names one of the faction's buildings by its role or by its id.
const catalogue_entry& building_named(const faction_entry& faction, const data_node& field) {
    const auto word = field.text();
    const auto role = role_named(word);
    // The first match in file order wins, by id or by role. Buildings with the role special can be
    // named by id only, as that role does not single one out.
    for (const auto* building : faction.buildings)
        if (building->id == word || (role != building_role::special && building->role == role))
            return *building;
    field.fail(fmt::format("the faction has no building \"{}\"", word));
}

} // namespace

bool catalogue_entry::is_like(std::string_view template_name) const {
    return std::ranges::find(templates, template_name) != templates.end();
}

const module_entry* catalogue_entry::module(std::string_view word) const {
    const auto found = std::ranges::find(modules, word, &module_entry::word);
    // Points into the entry's own vector, so it holds only as long as `modules` is not changed.
    return found == modules.end() ? nullptr : &*found;
}

std::vector<const catalogue_entry*> catalogue_entry::products_of(entry_kind wanted) const {
    auto found = products;
    std::erase_if(found, [&](const catalogue_entry* each) { return each->kind != wanted; });
    return found;
}

const catalogue_entry* faction_entry::building(building_role role) const {
    const auto found = std::ranges::find(buildings, role, &catalogue_entry::role);
    return found == buildings.end() ? nullptr : *found;
}

catalogue::catalogue(const std::filesystem::path& data) {
    const auto game_wide = data_node::load(data / "settings.toml");
    add_settings(game_wide_settings(game_wide), game_wide);

    const auto templates = data_node::load(data / "templates.toml");
    // The place of a code in faction_codes becomes the faction's index, so reordering the codes
    // would renumber the factions.
    for (const std::string code : faction_codes)
        read_faction(data_node::load(data / "factions" / (code + ".toml")), code, templates);
    // Waits until every file is read, because an entry may name one that comes later, even in
    // another faction.
    for (const auto& entry : all_entries)
        link(*entry);
    for (const auto& each : all_factions)
        check_faction(each);

    // The views look into the entries' own stock_key strings, which stay put during the loop. Two
    // entries with one key would draw on the same count.
    std::set<std::string_view> stocks;
    for (const auto& entry : all_entries) {
        add_settings(settings_of(*entry, all_factions[entry->faction]), entry->data);
        if (!entry->stock_key.empty() && !stocks.insert(entry->stock_key).second)
            entry->data["stock_key"].fail("is another entry's stock");
    }
}

void catalogue::read_faction(const data_node& file, std::string code, const data_node& templates) {
    const int index = int(all_factions.size());
    // The index is the size before the insertion, so the first faction is 0 and its name is kept
    // under "namecountry0". The reference holds only until all_factions grows again.
    auto& faction = all_factions.emplace_back(faction_entry{.index = index,
                                                            .code = std::move(code),
                                                            .name_key = fmt::format("namecountry{}", index),
                                                            .sticker_key = file["sticker_key"].text(""),
                                                            .data = file});
    add_settings({{faction.name_key, file["name"].text()}}, file);
    for (const auto& section : sections) {
        auto& list = faction.*section.list;
        for (const auto& source : file[section.name].items()) {
            // Each entry has its own allocation, so its address survives the growth of
            // all_entries; the pointers taken below depend on that.
            auto& entry = *all_entries.emplace_back(
                std::make_unique<catalogue_entry>(read_entry(source, section.kind, templates)));
            // by_id spans all factions, so an id must be unique in the whole catalogue.
            if (!by_id.emplace(entry.id, &entry).second)
                source.fail("another entry has its id");
            entry.faction = index;
            // Taken before the push, so the first of its kind gets 0. A building's nm_item is the
            // same number, which lets build_item() use it as an index into `buildings`.
            entry.number = int(list.size());
            if (entry.kind == entry_kind::building)
                entry.nm_item = entry.number;
            list.push_back(&entry);
        }
    }
}

void catalogue::link(catalogue_entry& entry) {
    const auto& faction = all_factions[entry.faction];
    // Looks through the entries of all factions, unlike building_named, which keeps to the entry's
    // own.
    const auto of_kind = [&](const data_node& field, entry_kind kind) {
        const auto& found = referenced(field);
        if (found.kind != kind)
            field.fail(fmt::format("\"{}\" is another kind of thing", found.id));
        return &found;
    };

    if (entry.kind == entry_kind::building) {
        // A building named by its role is stored by its id, so readers of `needs` and
        // `needs_one_of` compare ids alone.
        for (const auto& each : entry.data["needs"].items())
            entry.needs.push_back(building_named(faction, each).id);
        for (const auto& each : entry.data["needs_one_of"].items())
            entry.needs_one_of.push_back(building_named(faction, each).id);
    } else if (entry.kind != entry_kind::air_weapon && !entry.data["made_by"].text().empty()) {
        entry.made_by = &building_named(faction, entry.data["made_by"]);
        // made_by is a pointer to const, so the building is fetched again through by_id to add the
        // product. As link() runs in the order of all_entries, products end up by kind and then in
        // file order.
        by_id.at(entry.made_by->id)->products.push_back(&entry);
    }
    if (entry.kind == entry_kind::aircraft)
        for (const auto& each : entry.data["weapons"].items())
            entry.weapons.push_back(of_kind(each, entry_kind::air_weapon));
    if (entry.kind == entry_kind::missile && entry.data["second_stage"])
        entry.second_stage = of_kind(entry.data["second_stage"], entry_kind::missile);
}

void catalogue::add_settings(const std::vector<setting>& settings, const data_node& source) {
    for (const auto& each : settings) {
        // The place is the size before the push, so with 12 settings stored the next key gets 12.
        // Index and list must grow together, or find_setting() would point at the wrong setting.
        if (!setting_places.emplace(each.key, int(all_settings.size())).second)
            source.fail(fmt::format("the setting \"{}\" already has a default", each.key));
        all_settings.push_back(each);
    }
}

const faction_entry* catalogue::faction(int index) const {
    return index >= 0 && index < int(all_factions.size()) ? &all_factions[index] : nullptr;
}

const faction_entry* catalogue::faction(std::string_view code) const {
    const auto found = std::ranges::find(all_factions, code, &faction_entry::code);
    return found == all_factions.end() ? nullptr : &*found;
}

const catalogue_entry* catalogue::find(std::string_view id) const {
    const auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second;
}

const catalogue_entry* catalogue::build_item(int nm_country, int nm_item) const {
    const auto* owner = faction(nm_country);
    // The lower bound also turns away -1, the nm_item of an entry that is not a building.
    return owner && nm_item >= 0 && nm_item < int(owner->buildings.size()) ? owner->buildings[nm_item]
                                                                           : nullptr;
}

const catalogue_entry& catalogue::referenced(const data_node& field) const {
    const auto* found = find(field.text());
    if (!found)
        field.fail(fmt::format("there is no entry \"{}\"", field.text()));
    return *found;
}

std::string catalogue::setting_key(const data_node& field) const {
    auto key = field.text();
    if (find_setting(key) < 0)
        field.fail(fmt::format("there is no setting \"{}\"", key));
    return key;
}

int catalogue::find_setting(std::string_view key) const {
    // This map has no lookup by string_view, so a string is built for each search; by_id can do
    // without because of std::less<>.
    const auto found = setting_places.find(std::string(key));
    return found == setting_places.end() ? -1 : found->second;
}

std::vector<std::string> catalogue::stock_keys() const {
    std::vector<std::string> keys;
    // The kind is the outer loop, so the keys of all factions' aircraft weapons come first, then
    // those of the missiles, and the stickers last.
    for (const auto kind : {entry_kind::air_weapon, entry_kind::missile})
        for (const auto& entry : all_entries)
            if (entry->kind == kind && !entry->stock_key.empty())
                keys.push_back(entry->stock_key);
    for (const auto& each : all_factions)
        if (!each.sticker_key.empty())
            keys.push_back(each.sticker_key);
    return keys;
}

void catalogue::reject_unread() const {
    for (const auto& entry : all_entries) {
        entry->data.reject_unread();
        // Modules and automatic weapons carry data nodes of their own, with `like` resolved, so
        // they are checked apart from the entry's node.
        for (const auto* weapons : {&entry->modules, &entry->anti_air})
            for (const auto& weapon : *weapons)
                weapon.data.reject_unread();
    }
    for (const auto& each : all_factions)
        each.data.reject_unread();
}

} // namespace vx
