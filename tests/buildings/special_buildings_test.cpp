/*
 * Checks buildings with powers of their own: guns, a laser from above, roof lasers, a repair
 * depot, a drone nest and tunnels. The shared fixture sets the building under test against an
 * enemy headquarters, and the tests then use cards, run the match and measure the damage done.
 * Damage is read on both devices, so a test fails as soon as the copies drift apart. Where state
 * is set by hand it is set on each copy, since only what goes through the match reaches the other
 * device.
 */
#include <gtest/gtest.h>

#include "buildings/special/artillery_battery.h"
#include "buildings/special/laser_station.h"
#include "buildings/special/mini_laser_mngr.h"
#include "buildings/special/tunnel.h"
#include "support/battle.h"

namespace vx {
namespace {

// Slot 0 has the building under test, and slot 1 a headquarters.
struct special : test_battle {
    // The first two letters of the building's id are its faction, so "ch_artilary_item" seats "ch"
    // in slot 0.
    explicit special(const std::string& building, const std::string& enemy = "us")
        : test_battle(building.substr(0, 2), enemy) {
        site = put(0, building, near_flag(0));
        target = put(1, enemy + "_base_item", near_flag(1));
        run_for(0.1s);
    }

    // Fails when the copies disagree.
    float damage_to(const std::string& id) {
        // Damage is what is missing from the current maximum, so a change of the maximum changes
        // the result even without a hit.
        const auto& state = get<health>(id);
        EXPECT_EQ(state.current_health, get<health>(id, 1).current_health);
        return state.max_health - state.current_health;
    }

    // The ids of the building under test and of the enemy headquarters, good on either device.
    std::string site, target;
};

TEST(artillery, takes_one_gun_shells_its_spot_and_is_armoured_while_closed) {
    special game("ch_artilary_item");
    auto& battery = game.get<artillery_battery>(game.site, 1);
    // The health takes up the battery's mode at the next hit.
    const auto max_after_a_hit = [&] {
        const float before = battery.myhealth().max_health;
        battery.myhealth().act_damage(1, game.netid(1));
        return std::pair{before, battery.myhealth().max_health};
    };
    // Without a gun there is nothing to open or close, and an order to fire is turned down.
    EXPECT_FALSE(battery.toggle_card());
    EXPECT_FALSE(battery.would_take({.nm_card = 3}));

    game.use_card(game.site, 1);
    // A second gun is asked for at once, and the battery keeps to one.
    game.use_card(game.site, 2);
    game.run_for(1s);
    EXPECT_EQ(game[0].money(), 9300);
    EXPECT_TRUE(battery.toggle_card()->choosed);
    EXPECT_EQ(max_after_a_hit(), std::pair(1000.f, 10000.f));

    game.run_for(5s);
    ASSERT_TRUE(game.use_card(game.site, 3, game.flag(1)));
    game.run_for(20s);
    EXPECT_EQ(game.damage_to(game.target), 2 * 32);
    EXPECT_EQ(max_after_a_hit(), std::pair(10000.f, 1000.f));
    // The toggle now offers card 4, which closes the battery again.
    EXPECT_EQ(battery.toggle_card()->nmcard, 4);

    game.use_card(game.site, 4);
    game.run_for(30s);
    // Unchanged after 30 s: a closed battery stops shelling the spot it was given.
    EXPECT_EQ(game.damage_to(game.target), 2 * 32);
    EXPECT_EQ(max_after_a_hit(), std::pair(1000.f, 10000.f));
}

TEST(artillery, new_orders_do_not_hurry_the_reload_and_a_disabled_gun_is_silent) {
    special game("nz_artilary_item");
    // Four orders, 3 s apart, pass 12 s. If each restarted or skipped the reload, the damage below
    // would differ from 60.
    for (int order = 0; order < 4; ++order) {
        game.use_card(game.site, 0, game.flag(1));
        game.run_for(3s);
    }
    for (const int copy : {0, 1})
        game.get<card_building>(game.site, copy).disable_for_time(30s);
    game.run_for(29s);
    // Read at 41 s, one second before the gun wakes, so the 60 stem from before it was disabled.
    // The next 60 follow within 10 s.
    EXPECT_EQ(game.damage_to(game.target), 60);
    game.run_for(10s);
    EXPECT_EQ(game.damage_to(game.target), 120);
}

TEST(laser_station, its_beam_follows_new_orders_and_ends_in_time_or_with_the_station) {
    special game("eu_satelite_item");
    auto& station = game.get<laser_station>(game.site, 1);
    // Card 1 steers a beam, so it is turned down while none is burning.
    EXPECT_FALSE(station.would_take({.nm_card = 1}));
    // Aimed 30 away from the headquarters, to show that the later damage comes from moving the
    // beam.
    game.use_card(game.site, 0, game.near_flag(1, 30).position);
    game.run_for(3s);
    EXPECT_EQ(game.damage_to(game.target), 0);
    ASSERT_TRUE(game.use_card(game.site, 1, game.flag(1)));
    game.run_for(13s);
    EXPECT_GT(game.damage_to(game.target), 150);
    // The beam has ended by itself about 16 s after it began, and the steering card went with it.
    EXPECT_FALSE(station.toggle_card());

    // Waits until the station can fire anew.
    game.run_for(65s);
    ASSERT_TRUE(game.use_card(game.site, 0, game.flag(1)));
    game.run_for(0.5s);
    // A handle turns false once its object is gone, so it can be tested after the station's loss.
    const handle<object> beam = station.active_laser;
    ASSERT_TRUE(beam);
    // The owner's copy reports the loss, and the others take it from there.
    game.get<health>(game.site).act_damage(1000, game.netid(1));
    game.run_for(0.1s);
    EXPECT_FALSE(beam);
}

TEST(mini_lasers, shoot_drones_down_once_bought_also_from_later_buildings) {
    special game("eu_information_item", "tr");
    // A quarter of the way from the player's flag to the enemy's, near enough for the drones to
    // reach the building.
    const auto drones = game.put(1, "tr_dron_teror_item", {glm::mix(game.flag(0), game.flag(1), 0.25f)});
    // The damage one attack adds to the building. The 15 s cover the flight and the hit.
    const auto strike = [&] {
        const float before = game.damage_to(game.site);
        game.use_card(drones, 0, game.flag(0));
        game.run_for(15s);
        return game.damage_to(game.site) - before;
    };
    EXPECT_EQ(strike(), 25);
    game.use_card(game.site, 0);
    EXPECT_EQ(strike(), 0);

    const auto later = game.put(0, "eu_production_item", game.near_flag(0, 20));
    game.run_for(0.1s);
    // The production building was put down after the purchase and still has its laser on, as the
    // opponent's copy also shows.
    EXPECT_TRUE(game.get<mini_laser_mngr>(later, 1).active());
}

// Used at one building, the card greys there and at buildings made later; one that already stood keeps it,
// and takes the price again for nothing new.
TEST(mini_lasers, a_building_that_stood_before_keeps_the_spent_card_and_pays_again) {
    special game("eu_information_item", "tr");
    const auto older = game.put(0, "eu_information_item", game.near_flag(0, 20));
    game.run_for(0.1s);
    const auto greyed = [&](const std::string& site) {
        return game.get<card_holder>(site).card_row()[0].choosed;
    };
    game.use_card(game.site, 0);
    game.run_for(0.1s);
    EXPECT_TRUE(greyed(game.site));
    EXPECT_FALSE(greyed(older));
    // Read after the first purchase, so that a fall below it can only be the second payment.
    const int money = game[0].player->money.get_safe_money();
    game.use_card(older, 0);
    game.run_for(0.1s);
    EXPECT_LT(game[0].player->money.get_safe_money(), money);
    EXPECT_TRUE(greyed(older));
    const auto later = game.put(0, "eu_information_item", game.near_flag(0, -20));
    game.run_for(0.1s);
    EXPECT_TRUE(greyed(later));
}

// A turret still off when the lasers count as bought is switched on by the next intelligence building.
TEST(mini_lasers, a_new_intelligence_building_switches_on_what_is_still_off_once_they_are_bought) {
    special game("eu_information_item", "tr");
    game.run_for(0.1s);
    for (const int copy : {0, 1}) {
        ASSERT_FALSE(game.get<mini_laser_mngr>(game.site, copy).active());
        // Marks the lasers as bought without switching any on, which is the state the next
        // building has to find.
        game[copy].player->data_saver(game.netid(0)).all_building_antiair = true;
    }
    const auto second = game.put(0, "eu_information_item", game.near_flag(0, 20));
    game.run_for(0.1s);
    for (const int copy : {0, 1})
        EXPECT_TRUE(game.get<mini_laser_mngr>(game.site, copy).active()) << copy;
    EXPECT_TRUE(game.get<card_holder>(second).card_row()[0].choosed);
}

TEST(repair_depot, a_bought_tractor_mends_one_building_at_a_time_and_faster_with_the_atomic_card) {
    special game("ru_repair_item");
    const auto plant = game.put(0, "ru_atomic_item", game.near_flag(0, 25));
    const auto repair_for = [&](seconds time) {
        for (const int copy : {0, 1})
            game.get<health>(plant, copy).current_health = 580;
        // Sent to the plant as target, the card means a repair; without one it buys the tractor.
        EXPECT_TRUE(game.use_card(game.site, 0, {}, plant));
        game.run_for(time);
        // Assumes a maximum of 600, where health 580 is 20 short. At 585 the damage is 15, and 20
        // - 15 gives 5 mended.
        return 20 - game.damage_to(plant);
    };
    game.use_card(game.site, 0);
    game.use_card(game.site, 0);
    game.run_for(1s);
    // Two orders, one payment of 300.
    EXPECT_EQ(game[0].money(), 9700);

    EXPECT_EQ(repair_for(5.5s), 5);
    // Refused because the tractor is still at work on the first job.
    EXPECT_FALSE(game.use_card(game.site, 0, {}, plant));
    game.use_card(plant, 2);
    // Lets the first job end, or the next order would be refused in the same way.
    game.run_for(18s);
    EXPECT_EQ(repair_for(5.5s), 10);
}

TEST(drone_nest, attacks_by_itself_what_lies_in_range) {
    special game("is_minidron_item");
    game.run_for(25s);
    // Nothing has been launched for want of a target in range: only the nest and the headquarters
    // exist.
    EXPECT_EQ(game[0].player->all_objs.all().size(), 2u);
    const auto near = game.put(1, "us_information_item", game.near_flag(0, 45));
    game.run_for(10s);
    // At least 96 damage without a single card used.
    EXPECT_GE(game.damage_to(near), 6 * 16);
}

TEST(tunnels, hold_five_units_and_let_them_out_at_any_mouth) {
    special game("kr_tunnel_item");
    const auto exit = game.put(0, "kr_tunnel_item", game.near_flag(0, 50));
    const auto tank_id = "kr_chonma";
    std::vector<std::string> tanks;
    for (int i = 0; i < 6; ++i)
        tanks.push_back(game.put(0, tank_id, game.near_flag(0, 6.f * float(i) - 15, -18)));
    // Sets the six tanks in a line, 6 apart, from -15 to 15.
    game.run_for(0.1s);
    for (const auto& tank : tanks)
        game.use_card(tank, 0, game.flag(0), game.site);
    game.run_for(20s);
    const auto outside = [&](int copy) {
        // A unit inside a tunnel stays in the world but is not active, so find still returns it.
        return std::ranges::count_if(tanks, [&](auto& id) { return game[copy].find(id)->self().active(); });
    };
    EXPECT_EQ(outside(1), 1);
    // The five units went in at the other mouth and are offered here, since the mouths share what
    // they hold.
    ASSERT_EQ(game.get<tunnel>(exit).card_row().size(), 5u);

    // A double tap names one unit twice.
    const auto first =
        *std::ranges::find_if(tanks, [&](auto& id) { return !game[0].find(id)->self().active(); });
    game.use_card(exit, 0);
    game.use_card(exit, 0);
    game.run_for(1s);
    // One more than before: the second tap did not let out another unit.
    EXPECT_EQ(outside(0), 2);
    EXPECT_EQ(outside(1), 2);

    game.get<health>(game.site).act_damage(1000, game.netid(1));
    game.run_for(1s);
    // The loss of one mouth frees nobody while another still stands.
    EXPECT_EQ(outside(1), 2);
    game.get<health>(exit).act_damage(1000, game.netid(1));
    game.run_for(1s);
    // With the last mouth gone the remaining units come out, all six tanks being alive.
    EXPECT_EQ(outside(1), 6);
    // The units entered at the first mouth, 50 away, and surface at the one that was used or fell
    // last.
    EXPECT_LT(glm::distance(game[1].find(first)->position(), game.near_flag(0, 50).position), 20);
}

} // namespace
} // namespace vx
