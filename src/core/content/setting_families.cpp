/*
 * Builds the list of settings from content data. settings_of makes an entry_settings for one call;
 * its collect() sends the entry to the method for its kind, which writes keys through `family`
 * objects that append to one shared list. Damage sets follow, and the entry's exceptions come
 * last, because they remove and rename keys that the earlier steps wrote. Numbers of a family pass
 * through within(), which fails on the field they came from. game_wide_settings stands apart and
 * copies its sections without ranges.
 */
#include "core/content/setting_families.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace vx {
namespace {

// The kinds of target; the last three are on the surface.
constexpr std::array<std::string_view, 7> targets{"airplane", "dron",  "heli",    "missile",
                                                  "navy",     "gunit", "building"};
// The index of "navy" in `targets`. It must move with that list, as abilities() starts its surface
// loop here.
constexpr std::size_t first_surface_target = 4;

using per_target = std::array<float, targets.size()>;

// Both ends are allowed, so {50, 50} admits only 50.
struct range {
    float least, most;
};
// Also the limit for the plain numbers that an entry adds under "settings".
constexpr range money{0, 100000};

// The negated test refuses NaN as well. Returning the value lets a caller check and store it in
// one expression.
float within(const data_node& field, float value, range allowed) {
    if (!(value >= allowed.least && value <= allowed.most))
        field.fail(fmt::format("{} is outside {} to {}", value, allowed.least, allowed.most));
    return value;
}

// A kind that the table leaves out takes no damage.
per_target read_damage(const data_node& table, const per_target& most, const per_target& least = {}) {
    per_target damage;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto field = table[targets[i]];
        // A kind left out counts as 0 and is still checked, so a `least` above 0 makes it
        // compulsory: an aircraft that gives no damage to "gunit" has 0, below its 20, and fails.
        damage[i] = within(field, field.number(0), {least[i], most[i]});
    }
    return damage;
}

// One kind with damage above 0 is enough. A weapon meant to do nothing must say so with
// "harmless".
void must_hurt(const data_node& weapon, const per_target& damage) {
    if (!weapon["harmless"].flag() && std::ranges::max(damage) <= 0)
        weapon.fail("can hurt nothing");
}

// The keys of one base key. A field of `source` gives the default of the key with the same suffix.
struct family {
    // Refers to the caller's list, so a short-lived family still leaves its keys in it.
    std::vector<setting>& settings;
    std::string base;
    data_node source;

    // The base "tank" and the suffix "speed" give "tank_speed". The type passed in becomes the
    // setting's type for good, so callers choose between float, int and bool here.
    void add(std::string_view suffix, setting_value value) const {
        settings.push_back({fmt::format("{}_{}", base, suffix), std::move(value)});
    }
    void number(std::string_view name, range allowed) const {
        add(name, within(source[name], source[name].number(), allowed));
    }
    void number_if_given(std::string_view name, range allowed) const {
        if (source[name])
            number(name, allowed);
    }
    // Takes its value from the caller and not from `source`, for counts that the entry has already
    // read, with their defaults. The range test is done in float and the value stored as an int.
    void count(std::string_view name, int value, range allowed) const {
        add(name, int(within(source[name], float(value), allowed)));
    }
    // Stored as the whole number 0 or 1, unlike the detect keys of targeting(), which are real
    // booleans.
    void flag(std::string_view name) const { add(name, int(source[name].flag())); }
    void flag_if_given(std::string_view name) const {
        if (source[name])
            flag(name);
    }
    void damage(const per_target& values) const {
        for (std::size_t i = 0; i < targets.size(); ++i)
            add(fmt::format("damage_{}", targets[i]), values[i]);
    }
};

// Holds references to the entry and the faction and is meant for a single use: collect() moves the
// list out and can only be called on an rvalue.
class entry_settings {
public:
    entry_settings(const catalogue_entry& entry, const faction_entry& faction)
        : entry(entry), faction(faction) {}

    std::vector<setting> collect() && {
        // An entry without a price, such as an air weapon or a missile that no card launches, has
        // an empty cost key and gets no cost setting.
        if (!entry.cost_key.empty())
            settings.push_back({entry.cost_key, within(data["cost"], data["cost"].number(), money)});
        switch (entry.kind) {
        case entry_kind::building:
            building();
            break;
        case entry_kind::ground:
        case entry_kind::ship:
        case entry_kind::helicopter:
            unit();
            break;
        case entry_kind::aircraft:
            aircraft();
            break;
        case entry_kind::drone:
            drone();
            break;
        case entry_kind::missile:
            missile();
            break;
        case entry_kind::air_weapon:
            air_weapon();
            break;
        }
        for (const auto& set : data["damage_sets"].items())
            damage_set(set);
        // Must stay last, since it looks up keys among those already collected.
        exceptions();
        return std::move(settings);
    }

private:
    family stats() { return {settings, entry.base_key, data["stats"]}; }

    void building() {
        settings.push_back({entry.health_key, within(data["health"], data["health"].number(), {1, 2000})});
        int card = 0;
        // The periods are numbered from 0 in the order of the file: three of them give _timecard0,
        // _timecard1 and _timecard2.
        for (const auto& period : data["card_periods"].items())
            settings.push_back({fmt::format("{}_timecard{}", entry.basekey_card, card++),
                                int(within(period, float(period.integer()), {0, 600}))});
        // Income belongs to the faction and not to the building, so its keys start with the
        // faction's code.
        if (entry.role == building_role::production) {
            const family income{settings, faction.code + "_production", data["income"]};
            income.number("time_recive", {1, 600});
            income.number("nm_recive", money);
            income.number("nmplus_recive", money);
        }
        for (const auto& weapon : entry.anti_air) {
            const family keys{settings, weapon.key, weapon.data};
            // The limits in such lists follow the order of `targets`: here 50 for airplanes, 200
            // for helicopters and 150 for ground units.
            targeting(keys, {50, 100, 200, 50, 80, 150, 50});
            keys.number("radar_range", {30, 50});
            keys.number("range", {30, 50});
            keys.number("reload_time", {2, 6});
            keys.number("radius_damage", {2, 5});
        }
    }

    void unit() {
        const auto body = stats();
        body.number("speed", {2, 15});
        body.number("mxhealth", {85, 1000});
        body.number("radar_range", {30, 90});
        // Asked before the number is read, so an entry that lists this key in "without" may omit
        // the number altogether.
        if (!leaves_out(entry.base_key + "_attack_range"))
            body.number("attack_range", {5, 700});
        body.flag("must_stop_for_shoot");
        for (const auto* name : {"can_shoot_anti_radar", "can_shoot_dron_anti_radar",
                                 "can_shoot_aircraft_anti_radar", "can_shoot_missile_anti_radar"})
            body.flag_if_given(name);

        for (const auto& module : entry.modules) {
            const family keys{settings, module.key, module.data};
            targeting(keys, {80, 100, 200, 100, 150, 300, 300});
            keys.number("range", {5, 700});
            keys.number("reload_time", {0, 30});
            keys.number("radius_damage", {0, 10});
            // The count comes from the module as read_modules left it, so a module that gives none
            // has 1.
            keys.count("nm_shoot", module.shots, {1, 12});
            keys.flag("must_stop_for_shoot");
            if (module.word == "dron") {
                keys.number("speed", {11, 25});
                keys.number("mxhealth", {50, 50});
                keys.flag("is_stealth");
            }
        }
    }

    // A weapon looks for the kinds that it can damage, unless `detects` lists others.
    void targeting(const family& keys, const per_target& most) {
        // Writes the detect keys and the damage keys of one weapon. Suppose the damage is 10 to
        // airplanes and 5 to drones and "detects" lists only "airplane": detect_dron is false, yet
        // damage_dron is still written as 5.
        const auto damage = read_damage(keys.source["damage"], most);
        const auto listed = keys.source["detects"];
        const auto names = listed.texts();
        for (const auto& name : names)
            if (std::ranges::find(targets, name) == targets.end())
                listed.fail(fmt::format("\"{}\" is not a kind of target", name));
        per_target dealt{};
        for (std::size_t i = 0; i < targets.size(); ++i) {
            // A list that is present replaces the rule entirely, so it can also name a kind to
            // which the weapon does no damage.
            const bool detects = listed ? std::ranges::count(names, targets[i]) > 0 : damage[i] > 0;
            keys.add(fmt::format("detect_{}", targets[i]), detects);
            dealt[i] = detects ? damage[i] : 0;
        }
        // Judged on the damage to detected kinds only: a weapon that hurts nothing it looks for is
        // an error, even if its table has numbers.
        must_hurt(keys.source, dealt);
        keys.damage(damage);
    }

    void aircraft() {
        const auto body = stats();
        // Ground units and buildings have a least of 20, so an aircraft can hurt something without
        // any weapon on it.
        const auto damage =
            read_damage(data["damage"], {0, 0, 10, 0, 250, 350, 400}, {0, 0, 0, 0, 0, 20, 20});
        body.number("speed", {15, 27});
        body.number("mxhealth", {80, 500});
        body.damage(damage);
        body.number("radius_damage", {5, 5});
        body.flag("is_stealth");
        body.count("number_missile", entry.hardpoints, {1, 6});
        // Needs the linked weapons. Each pairing of aircraft and weapon gets its own set of keys.
        for (const auto* weapon : entry.weapons)
            abilities(*weapon, damage);
    }

    // What each one of `weapon` on a hardpoint adds to this aircraft.
    void abilities(const catalogue_entry& weapon, const per_target& own_damage) {
        // Does not go through `family`, because the aircraft's ability key follows the stat:
        // weapon "bomb", stat "speed" and ability key "jet" give "bomb_ability_speed_jet".
        const auto add = [&](std::string_view stat, float value) {
            settings.push_back(
                {fmt::format("{}_ability_{}_{}", weapon.base_key, stat, entry.ability_key), value});
        };
        // A stat missing from "adds" is written as 0, so the set of keys is the same for all
        // pairings.
        const auto add_given = [&](std::string_view stat, range allowed) {
            const auto field = weapon.data["adds"][stat];
            add(stat, within(field, field.number(0), allowed));
        };
        auto damage = read_damage(weapon.data["damage"], {175, 175, 175, 0, 100, 400, 400},
                                  {0, 0, 0, 0, -150, -150, -150});
        if (weapon.air_to_air) {
            // Comes before the subtraction, which leaves no surface figure above 0. A weapon that
            // hurts only surface targets would otherwise be judged to hurt nothing.
            must_hurt(weapon.data, damage);
            // The table of an air-to-air weapon states its final damage to surface targets, while
            // the setting is an addition to the aircraft's own. With 120 from the aircraft and 0
            // from the weapon, -120 is stored. An aircraft with 200 would need -200, which is out
            // of range and fails on its weapon list.
            for (auto i = first_surface_target; i < targets.size(); ++i)
                damage[i] = within(data["weapons"], damage[i] - own_damage[i], {-150, 0});
        }
        add_given("speed", {-5, 5});
        add_given("health", {-100, 150});
        for (std::size_t i = 0; i < targets.size(); ++i)
            add(fmt::format("damage_{}", targets[i]), damage[i]);
        add_given("radius_damage", {-2.5f, 3});
    }

    void drone() {
        const auto body = stats();
        body.number("speed", {11, 25});
        body.number("mxhealth", {50, 50});
        warhead(body, data, {0, 0, 0, 0, 300, 300, 300});
        body.number("radius_damage", {0, 5});
        body.flag("is_stealth");
    }

    void missile() {
        const auto body = stats();
        body.number("speed", {5, 27});
        body.number("mxhealth", {50, 200});
        warhead(body, data, {0, 0, 300, 0, 50, 2000, 2000});
        body.number("radius_damage", {3, 50});
        body.flag("is_hypersonic");
        body.flag("is_unlimited");
        body.number_if_given("reload_time", {30, 50});
        body.number_if_given("circle_lunch", {1, 50});
    }

    void air_weapon() {
        stats().flag("is_unlimited");
        stats().flag("can_shoot_anti_radar");
        // How much farther its blast reaches on the rings of the airports that count it.
        stats().number_if_given("radius_explode", {0, 3});
    }

    // Artillery shells, fires and clouds.
    void damage_set(const data_node& set) {
        // The base is the key of the set itself, so these settings do not carry the entry's base
        // key.
        const family keys{settings, set.key(), set};
        // The least of 3 for buildings means that a damage set cannot leave them out.
        warhead(keys, set, {0, 0, 0, 0, 3, 5, 300}, {0, 0, 0, 0, 0, 0, 3});
        keys.number("radius_damage", {5, 10});
        if (!leaves_out(keys.base + "_reload_time"))
            keys.number("reload_time", {3, 20});
    }

    // For things that carry damage but have no detect keys. The harmless flag is looked up on the
    // carrier, not in the family's source.
    static void warhead(const family& keys, const data_node& carrier, const per_target& most,
                        const per_target& least = {}) {
        const auto damage = read_damage(carrier["damage"], most, least);
        must_hurt(carrier, damage);
        keys.damage(damage);
    }

    // Ticks off a key of `without` for which the entry need give no number.
    bool leaves_out(const std::string& key) { return std::erase(left_out, key) > 0; }

    // Settings files and servers know the keys as they are, so the irregular ones stay irregular.
    void exceptions() {
        // A key that was never collected is an error, so a misspelt name in "without" or "renamed"
        // does not pass unnoticed.
        const auto find = [&](const std::string& key, const data_node& named_in) {
            const auto found = std::ranges::find(settings, key, &setting::key);
            if (found == settings.end())
                named_in.fail(fmt::format("the entry has no key \"{}\"", key));
            return found;
        };
        // Keys ticked off by leaves_out() are gone from this list, because they were never
        // written; the rest must exist and are taken out here.
        for (const auto& key : left_out)
            settings.erase(find(key, data["without"]));
        // Where a module's key meets one of the body's, as the jammer's beam range meets its sight, the
        // renaming is the module's: its keys come last.
        for (const auto& each : data["renamed"].items()) {
            // The first search proves that the key exists; the loop then moves on to its last
            // occurrence. If the key stands at places 3 and 9, only place 9 is renamed.
            auto found = find(each.key(), each);
            for (auto later = found; later != settings.end(); ++later)
                if (later->key == each.key())
                    found = later;
            found->key = each.text();
        }
        // Added after the removals and renamings, so those cannot touch them. A flag becomes 0 or
        // 1, and a number becomes a float even when it is whole.
        for (const auto& each : data["settings"].items())
            settings.push_back({each.key(), each.is_flag()
                                                ? setting_value(int(each.flag()))
                                                : setting_value(within(each, each.number(), money))});
    }

    // The order of these members matters: `data` is bound through `entry`, and `left_out` is read
    // through `data`.
    const catalogue_entry& entry;
    const faction_entry& faction;
    const data_node& data = entry.data;
    std::vector<std::string> left_out = data["without"].texts();
    std::vector<setting> settings;
};

} // namespace

// The section in which a key stands decides the type of its setting, so moving a key from
// "integers" to "numbers" changes what the record accepts for it.
std::vector<setting> game_wide_settings(const data_node& file) {
    std::vector<setting> settings;
    for (const auto& each : file["numbers"].items())
        settings.push_back({each.key(), each.number()});
    for (const auto& each : file["integers"].items())
        settings.push_back({each.key(), each.integer()});
    for (const auto& each : file["texts"].items())
        settings.push_back({each.key(), each.text()});
    // The mark lets the record leave the key out of its JSON while the text is empty.
    for (const auto& each : file["optional"].items())
        settings.push_back({each.key(), each.text(), true});
    file.reject_unread();
    return settings;
}

std::vector<setting> settings_of(const catalogue_entry& entry, const faction_entry& faction) {
    return entry_settings(entry, faction).collect();
}

} // namespace vx
