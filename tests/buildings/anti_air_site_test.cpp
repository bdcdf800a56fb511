/*
 * Plays short simulated battles to check what an anti-air site does to aircraft, missiles and
 * drones, and how it takes mode cards. Targets enter copy 0's world directly on behalf of the
 * second player, then run_for moves the clock past the moment that matters. Results are read from
 * the target's health, the site's mode, the money or the owner's panel. Several tests pair a case
 * that must hit with one that must not, so a target that is never hit cannot pass unnoticed.
 */
#include "buildings/antiair/anti_air_site.h"
#include "buildings/oil/production.h"
#include "core/objects/hidden.h"
#include "core/objects/spawn.h"
#include "support/battle.h"
#include "units/weapons/missile_move.h"

namespace vx {
namespace {

// The body is spawned through copy 0's player alone, although netid(1) owns it, so checks on it
// must use this reference or copy 0.
strct_obj_base& intruder(test_battle& game, unit_type kind) {
    return spawn_body(*game[0].player, test_content().models.get("us_f16"), 1e4f,
                      {{}, game.netid(1), "team1", kind}, {game.flag(0) + vec3(15, 12, -10)});
}

// Counts the slightest loss as a hit. The target must have a health component, since the pointer
// is not tested.
bool is_hurt(const strct_obj_base& target) {
    return target.myhealth->current_health < target.myhealth->max_health;
}

TEST(anti_air_site, every_factions_site_reveals_and_hits_an_aircraft_unless_it_is_disabled) {
    for (const auto& faction : test_content().items.factions()) {
        SCOPED_TRACE(faction.code);
        test_battle game({.seats = {{faction.code}, {"us"}}, .offline = true});
        const auto site = game.put(0, faction.building(building_role::antiair)->id, game.near_flag(0));
        game.use_card(site, 3);
        game.get<anti_air_site>(site).disable_for_time(10s);
        const auto& aircraft = intruder(game, unit_type::airplane);
        // Stops 0.1 s short of the 10 s disable. The next run ends 3.9 s after it, which must be
        // enough both to reveal and to hit the aircraft.
        game.run_for(9.9s);
        EXPECT_FALSE(aircraft.myhide->visible() || is_hurt(aircraft));
        game.run_for(4s);
        EXPECT_TRUE(aircraft.myhide->visible() && is_hurt(aircraft));
    }
}

TEST(anti_air_site, the_iran_site_takes_a_mode_card_while_it_is_disabled) {
    test_battle game({.seats = {{"ir"}, {"us"}}, .offline = true});
    const auto site = game.put(0, "ir_anti_air_item", game.near_flag(0));
    auto& building = game.get<anti_air_site>(site);
    building.disable_for_time(10s);
    building.serverdata({.owner = game.netid(0), .uid_base = site, .nm_card = 1, .cost = 0});
    // After 1 s the disable still has 9 s to go, so a mode found now was taken during it and not
    // put off until its end.
    game.run_for(1s);
    EXPECT_NE(building.mode(), nullptr);
}

TEST(anti_air_site, stops_a_falling_missile_if_one_shot_is_enough) {
    // The flag tells whether the base must stay unhurt. The nz row expects damage, which also
    // shows that an unstopped missile does reach the base.
    const std::pair<std::string, bool> sites[] = {{"ch", true}, {"us", true}, {"tr", true},
                                                  {"eu", true}, {"is", true}, {"nz", false}};
    for (const auto& [faction, stops] : sites) {
        test_battle game({.seats = {{faction}, {"ch"}}, .offline = true});
        game.put(0, faction + "_anti_air_item", game.near_flag(0));
        const auto base = game.put(0, faction + "_base_item", game.near_flag(0, 14));
        launch_missile(*game[0].player,
                       falling_missile(*game[0].player, *test_content().items.find("ch_donfang26"),
                                       {{}, game.netid(1), "team1"}, game.near_flag(0, 14).position));
        game.run_for(12s);
        EXPECT_EQ(is_hurt(*game[0].find(base)), !stops) << faction;
    }
}

TEST(anti_air_site, only_the_intercept_mode_stops_a_hypersonic_missile) {
    for (const bool intercepts : {false, true}) {
        test_battle game({.seats = {{"is"}, {"ch"}}, .offline = true});
        const auto site = game.put(0, "is_anti_air_item", game.near_flag(0));
        const auto base = game.put(0, "is_base_item", game.near_flag(0, 14));
        if (intercepts)
            game.get<anti_air_site>(site).start_time_hit_balestic();
        launch_missile(*game[0].player,
                       falling_missile(*game[0].player, *test_content().items.find("ch_donfang17"),
                                       {{}, game.netid(1), "team1"}, game.near_flag(0, 14).position));
        // Has to outlast both the missile's fall and the intercept mode, which is temporary: the
        // last check wants it off in both rounds.
        game.run_for(31s);
        EXPECT_EQ(is_hurt(*game[0].find(base)), !intercepts);
        EXPECT_FALSE(game.get<anti_air_site>(site).can_hit_balestic());
    }
}

TEST(anti_air_site, learns_to_engage_drones_from_the_atomic_plant) {
    test_battle game({.seats = {{"ru"}, {"us"}}, .offline = true});
    game.put(0, "ru_anti_air_item", game.near_flag(0));
    const auto& drone = intruder(game, unit_type::dron);
    game.run_for(8s);
    EXPECT_FALSE(is_hurt(drone));
    // The plant comes after the site and the drone, so the site must pick up an ability gained
    // later. The assignment replaces the plant's whole list of abilities.
    game[0].find(game.put(0, "ru_atomic_item", game.near_flag(0, -25)))->abilities = {ability::dron_avaible};
    game.run_for(4s);
    EXPECT_TRUE(is_hurt(drone));
}

TEST(anti_air_site, a_mode_is_bought_once_on_every_copy_and_a_shield_lasts_as_long_as_its_site) {
    test_battle game;
    const auto site = game.put(0, "ir_anti_air_item", game.near_flag(0));
    // Both are in flight before the first arrives, and a third comes past the greyed row, priced.
    game.use_card(site, 0);
    game.use_card(site, 3);
    game.run_for(2s);
    game[0].player->send_card({.owner = game.netid(0), .uid_base = site, .nm_card = 2, .cost = 200});
    game.run_for(1s);
    const auto near = game.put(0, "ir_production_item", game.near_flag(0, 25));
    const auto far = game.put(0, "ir_production_item", game.near_flag(0, -50));
    game.run_for(5s);
    // Still the starting sum, so the late card's 200 was not charged. The productions are 5 s old
    // here, too young for a first payment to blur the figure.
    EXPECT_EQ(game[0].money(), 10000);
    for (const int copy : {0, 1}) {
        EXPECT_EQ(game.get<anti_air_site>(site, copy).mode()->key, "ir_anti_air_anti_hack");
        EXPECT_TRUE(game.get<production>(near, copy).AntiHack);
        EXPECT_FALSE(game.get<production>(far, copy).AntiHack);
    }
    // The damage is done on copy 0 and the shield is read on copy 1, so the site's end must reach
    // the other copy.
    game.get<health>(site).act_damage(1e4f, game.netid(1));
    game.run_for(1s);
    EXPECT_FALSE(game.get<production>(near, 1).AntiHack);
}

TEST(anti_air_site, a_stray_card_opens_the_row_but_a_second_mode_leaves_the_panel_alone) {
    test_battle game;
    const auto plain = game.put(0, "us_anti_air_item", game.near_flag(0));
    const auto modes = game.put(0, "ir_anti_air_item", game.near_flag(0, 25));
    ASSERT_TRUE(game.use_card(modes, 1));
    game.run_for(2s);
    auto& panel = game[0].player->panel;
    panel.chk_ui_item();

    game.get<card_holder>(plain).recivedata({.owner = game.netid(0), .uid_base = plain, .nm_card = 0});
    EXPECT_EQ(panel.source(), &game.get<card_holder>(plain));
    // Returns the panel to the build menu, so that a row opened by the next delivery would show.
    panel.chk_ui_item();
    game.get<card_holder>(modes).recivedata({.owner = game.netid(0), .uid_base = modes, .nm_card = 2});
    EXPECT_EQ(panel.shows(), command_panel::content::build_menu);
    EXPECT_EQ(game.get<anti_air_site>(modes).mode()->key, "ir_anti_air_mersad");
}

} // namespace
} // namespace vx
