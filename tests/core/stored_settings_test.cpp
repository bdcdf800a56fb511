/*
 * Checks how default and applied settings share one store, and how weapon data is read back from
 * it. Defaults are written at every start and overwrite what is there, until settings have been
 * applied and their version recorded; after that they only fill gaps. The weapon tests read that
 * same store through helpers that build the keys.
 */
#include "core/stored_settings.h"

#include <set>

#include <gtest/gtest.h>

#include "core/content/catalogue.h"
#include "core/content/strct_all_obj.h"
#include "core/myfunc_helper.h"
#include "protocol/commands.h"
#include "support/default_settings.h"

namespace vx {
namespace {

// The order of the members matters: the defaults need the catalogue, and the store belongs to the
// defaults.
struct stored_settings : testing::Test {
    const catalogue content;
    default_settings defaults{content};
    safeCalculator& store = defaults.store;
};

TEST_F(stored_settings, defaults_return_at_every_start_until_settings_are_applied) {
    store.set_chksum("sv_time_game", 5);
    write_first_run_defaults(store, content);
    EXPECT_EQ(store.GetInt("sv_time_game", 0), 1800);

    store.set_chksum("sv_first_money", 5);
    // A key that the text leaves out or sets to null gets its default, so the money goes from 5 to
    // 10000 and ground is 1. A key the catalogue doesn't know is dropped.
    apply_settings(
        store, strct_all_obj::from_json(
                   content, R"({"sv_time_game": 900, "sv_version_setting": 12, "ground": null, "new": 1})"));
    write_first_run_defaults(store, content);
    EXPECT_EQ(store.GetFloat("sv_time_game", 0), 900);
    EXPECT_EQ(store.GetFloat("sv_first_money", 0), 10000);
    EXPECT_EQ(store.GetFloat("ground", 0), 1);
    EXPECT_EQ(store.GetFloat(applied_version_key, 0), 12);
    EXPECT_FALSE(store.HasKey("new"));
}

TEST_F(stored_settings, a_key_newer_than_the_applied_settings_gets_its_default) {
    memory_preferences preferences;
    safeCalculator old_profile(preferences, "device");
    // The recorded version alone marks settings as applied, so this profile has every other key
    // missing.
    old_profile.set_chksum(applied_version_key, 3);
    write_first_run_defaults(old_profile, content);
    EXPECT_EQ(old_profile.GetFloat("us_abram_speed", 0), 4);
}

TEST_F(stored_settings, a_text_without_value_leaves_what_the_store_holds) {
    store.set_chksum("link_web", "https://example.org/page");
    write_first_run_defaults(store, content);
    // This text has no default value, so neither the defaults nor settings that leave it out may
    // wipe it. Only settings that carry a new text replace it.
    EXPECT_EQ(store.GetString("link_web", ""), "https://example.org/page");

    apply_settings(store, strct_all_obj::from_json(content, R"({"sv_version_setting": 2})"));
    EXPECT_EQ(store.GetString("link_web", ""), "https://example.org/page");
    apply_settings(store, strct_all_obj::from_json(content, R"({"link_web": "https://example.org/other"})"));
    EXPECT_EQ(store.GetString("link_web", ""), "https://example.org/other");
}

TEST_F(stored_settings, a_weapon_loads_its_targets_and_its_damage) {
    const auto detector = myfunc_helper::find_all_detector(store, "ir_anti_air_mersad");
    EXPECT_EQ(detector, (strct_detect_unit{false, false, false, true, false, true, true, 40}));
    EXPECT_TRUE(myfunc_helper::detects(unit_type::missile, detector));

    const auto damage = myfunc_helper::getallstr_dmg_base(store, "ir_anti_air_khordad");
    EXPECT_EQ(damage, (strct_power_damage{15, 40, 50, 17, 10, 15, 20, 3, 2}));
    EXPECT_EQ(myfunc_helper::find_damage_tmp(unit_type::heli, damage), 50);
    // A kind of unit with no damage entry takes none.
    EXPECT_EQ(myfunc_helper::find_damage_tmp(unit_type(7), damage), 0);
}

TEST_F(stored_settings, an_aircraft_weapons_stock_key_is_built_from_its_base_key_unless_it_is_irregular) {
    // The air-launched Popeye keeps the stock key of its first name.
    const std::set<std::string_view> irregular{"airpopeye"};
    int regular = 0;
    for (const auto& entry : content.entries())
        if (entry->kind == entry_kind::air_weapon && !irregular.contains(entry->base_key) &&
            entry->stock_key.starts_with("missile_count_")) {
            EXPECT_EQ(entry->stock_key, myfunc_helper::find_missile_count_string(entry->base_key))
                << entry->id;
            ++regular;
        }
    // Guards against a filter that lets nothing through, with which the loop would pass without a
    // check.
    EXPECT_GT(regular, 20);
}

TEST_F(stored_settings, air_to_air_missiles_trade_an_aircrafts_ground_damage_for_air_damage) {
    const auto bare = myfunc_helper::getallstr_dmg_airplane(store, "ir_f14", 4);
    const auto armed = myfunc_helper::add_ability_to_str_dmg_airplane(store, bare, "sejil_aa", "ir_f14", 4);
    // The missile brings 120 against each of the first three kinds and removes the 80 the aircraft
    // had against three others.
    EXPECT_EQ(armed, (strct_power_damage{120, 120, 120, 0, 0, 0, 0, 0, 5}));
    // The damage is shared among four rockets, 120 / 4 = 30, but the last field stays at 5.
    EXPECT_EQ(myfunc_helper::hydra_set_dmg(armed, 4), (strct_power_damage{30, 30, 30, 0, 0, 0, 0, 0, 5}));
    // The difference is the second minus the first, so what was lost comes out negative: 0 - 80 =
    // -80.
    EXPECT_EQ(myfunc_helper::CalculateDifference(bare, armed),
              (strct_power_damage{120, 120, 120, 0, -80, -80, -80, 0, 0}));
}

} // namespace
} // namespace vx
