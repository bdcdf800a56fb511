/*
 * Flies whole sorties in a battle of two players and checks the aircraft, its home and its target
 * at the stages of the flight. A test sets stock, puts targets on the field, builds an aircraft at
 * a numbered place of the home building, orders it out by a card and then waits for a mode. These
 * waits follow the order of the flight, since each starts from where the last one ended. Index 0
 * is the first player's copy of the world and index 1 the second's, so many checks are made twice
 * to show that the copies agree. The carrier tests swap the home for a moving ship.
 */
#include "core/map/battle_map.h"
#include "core/objects/hidden.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/model_view.h"
#include "support/airfield.h"
#include "units/air/dron_move.h"

#include <glm/gtx/quaternion.hpp>

namespace vx {
namespace {

using enum mode_plane;
using testing::Each;

// Cards and numbers of the `ir` airport.
constexpr int shelter = 4, f14 = 1, f313 = 2, kosar = 1, simorgh = 3, sejil_aa = 8;

TEST(aircraft, strikes_comes_home_parks_and_heals) {
    airfield battle;
    const auto target = battle.put(1, "us_production_item", {battle.ahead(150)});
    battle.set("missile_count_kosar", 3);
    // The load named here goes onto four hardpoints, while the stock was set to three, so the
    // sortie ends with one missile too few to fill them again.
    const auto jet = battle.build(shelter, f14, kosar);
    // Taken before the order, because the return is judged against it: within 0.3 of the place and
    // 2 degrees of the heading.
    const pose parked = battle.get<air_craft>(jet).self().world_pose();

    ASSERT_TRUE(battle.use_card(battle.home, shelter, battle.ahead(150), target));
    // The modes stand in flight order. The other player can engage the aircraft only on its attack
    // run and its way home, not while it rolls, climbs or lands, and sees it uncovered on the way
    // home but hidden again by the landing.
    for (const auto mode : {taxi, take_off, move, back_to_base, landing, taxi_to_shelter}) {
        ASSERT_TRUE(battle.reaches(jet, mode)) << int(mode);
        EXPECT_EQ(battle[1].find(jet)->engageable, mode == move || mode == back_to_base);
        EXPECT_TRUE(battle.face(shelter).choosed);
        if (mode == back_to_base || mode == landing) {
            EXPECT_EQ(battle.get<hidden>(jet, 1).visible(), mode == back_to_base);
        }
    }
    // Hurt after the flight, so that the loss can be followed while it stands in its shelter.
    battle.hit(jet, 30);
    ASSERT_TRUE(battle.reaches(jet, idle));
    // The three missiles in stock fill three hardpoints and leave 0 on the fourth. The other copy
    // does not count this player's stock and shows four.
    EXPECT_THAT(battle.get<air_craft>(jet, 0).missile_loaded(), testing::ElementsAre(kosar, kosar, kosar, 0));
    EXPECT_THAT(battle.get<air_craft>(jet, 1).missile_loaded(), Each(kosar));
    EXPECT_LT(glm::distance(battle.get<air_craft>(jet).position(), parked.position), 0.3f);
    EXPECT_LT(angle_between(battle.get<air_craft>(jet).self().rotation(), parked.rotation), 2);
    // Five seconds parked give back 10 of the 30 lost, 2 a second, which leaves 20.
    battle.run_for(5s);
    EXPECT_NEAR(battle.lost_health(jet), 20, 0.2f);

    // The stock ran out on the last hardpoint, and both copies still hit alike.
    EXPECT_EQ(battle[0].settings.GetInt("missile_count_kosar", -1), 0);
    // Four missiles at 20 + 5 each take 100 from the target on either copy.
    EXPECT_FLOAT_EQ(battle.lost_health(target, 0), 4 * (20 + 5));
    EXPECT_FLOAT_EQ(battle.lost_health(target, 1), 4 * (20 + 5));
    EXPECT_THAT(battle.face(shelter).list_missile, Each(0));
}

// On its attack run it rolls by its heading error, at most 30 degrees and to the same side whichever way it
// turns; on its approach it rolls back towards level.
TEST(aircraft, banks_one_way_by_its_heading_error_and_levels_on_its_approach) {
    graphics_options drawn;
    airfield battle({.seats = {{"ir"}, {"us"}}, .equip = [&](vx::world& in) { in.provide(drawn); }});
    // The target lies 120 to the side of the straight way out, so the heading error starts large
    // enough to bring the roll to its limit.
    const vec3 aside = battle.ahead(150) + vec3(120, 0, 0);
    const auto target = battle.put(1, "us_production_item", {aside});
    const auto jet = battle.build(shelter, f14, kosar);
    ASSERT_TRUE(battle.use_card(battle.home, shelter, aside, target));
    ASSERT_TRUE(battle.reaches(jet, move));

    auto& aircraft = battle.get<air_craft>(jet);
    // The roll is applied to the view's local pose and not to the object itself, whose heading the
    // error below is measured from.
    const auto roll = [&] { return euler_angles(aircraft.entry().view->self().local_pose().rotation).z; };
    // The roll is never positive on the attack run, so the steepest one is the minimum. It is
    // checked after the loop to prove that the limit was really met.
    float steepest = 0;
    while (aircraft.mymode == move) {
        battle.run_for(0.02s);
        // The step just run may have ended the attack run, and the rule for the roll holds only
        // during it.
        if (aircraft.mymode != move)
            break;
        // It aims 10 above the target's position, so the error is measured to that point.
        const vec3 aim = battle[0].find(target)->position() + vec3(0, 10, 0);
        // The yaw of the shortest rotation from its heading to the aim, which it climbs or dives towards.
        const float error =
            euler_angles(glm::rotation(aircraft.self().forward(), glm::normalize(aim - aircraft.position())))
                .y;
        // An error of 12 or of -12 gives a roll of -12, and one of 50 or of -50 gives -30.
        EXPECT_NEAR(roll(), -std::min(std::abs(error), 30.f), 0.05f) << error;
        steepest = std::min(steepest, roll());
    }
    EXPECT_NEAR(steepest, -30, 0.5f);

    ASSERT_TRUE(battle.reaches(jet, landing));
    // The first moments of the landing are left out, and the roll is compared from one step to the
    // next only after them.
    battle.run_for(0.1s);
    float before = std::abs(roll());
    // Twenty steps of 0.02 s at most, fewer if the landing ends sooner. The small tolerance lets a
    // roll that is already level stay where it is.
    for (int i = 0; i < 20 && aircraft.mymode == landing; ++i) {
        battle.run_for(0.02s);
        EXPECT_LE(std::abs(roll()), before + 1e-3f);
        before = std::abs(roll());
    }
}

TEST(aircraft, spent_on_another_copy_strikes_only_on_its_owners) {
    airfield battle;
    const auto target = battle.put(1, "us_production_item", {battle.ahead(150)});
    const auto jet = battle.build(shelter, f14, kosar);
    ASSERT_TRUE(battle.use_card(battle.home, shelter, battle.ahead(150), target));
    ASSERT_TRUE(battle.reaches(jet, move));
    // Damage is dealt to the second copy alone, so from here on the two copies disagree about
    // whether the aircraft lives.
    battle.get<health>(jet, 1).act_damage(100000, battle.netid(1));
    ASSERT_TRUE(battle.reaches(jet, back_to_base));
    // Leaves the missiles time to land. The harm is worked out on each copy from what its own
    // aircraft released, so the target is hurt on the first and untouched on the second.
    battle.run_for(5s);
    EXPECT_GT(battle.lost_health(target, 0), 0);
    EXPECT_EQ(battle.lost_health(target, 1), 0);
}

// Shot down as its salvo begins, it lets the whole salvo go as it falls.
TEST(aircraft, shot_down_as_it_releases_still_lets_the_whole_salvo_go) {
    // The unharmed run goes first, so harm[0] is the measure that harm[1], from the aircraft shot
    // down, has to equal.
    std::vector<float> harm;
    for (const bool shot_down : {false, true}) {
        airfield battle;
        const auto target = battle.put(1, "us_production_item", {battle.ahead(150)});
        const auto jet = battle.build(shelter);
        ASSERT_TRUE(battle.use_card(battle.home, shelter, battle.ahead(150), target));
        // The turn for home comes as the salvo begins, so a hit at this moment falls between the
        // first release and the last.
        ASSERT_TRUE(battle.reaches(jet, back_to_base));
        if (shot_down)
            battle.hit(jet, 1e4);
        battle.run_for(6s);
        harm.push_back(battle.lost_health(target, 0));
        EXPECT_FLOAT_EQ(battle.lost_health(target, 1), harm.back());
    }
    // Without this check two runs that both harmed nothing would pass as equal.
    EXPECT_GT(harm[0], 0);
    EXPECT_FLOAT_EQ(harm[1], harm[0]);
}

TEST(aircraft, takes_its_figures_from_its_load_and_keeps_its_share_of_health) {
    airfield battle;
    // Read before the build, as the price of 900 is for this aircraft together with its load.
    const int money = battle[0].money();
    const auto jet = battle.build(shelter, f14, sejil_aa);
    EXPECT_EQ(battle[0].money(), money - 900);
    EXPECT_EQ(battle.get<health>(jet, 1).current_health, 140);
    EXPECT_EQ(battle.get<air_craft>(jet, 1).figures.speed_move, 21);

    // Empties the four hardpoints on the owner's copy alone. The other copy learns of it from the
    // order sent below.
    battle.get<air_craft>(jet).rearm({0, 0, 0, 0});
    battle.hit(jet, 70);
    // With the order the other copy takes the figures of an unloaded aircraft. The maximum falls
    // from 140 to 120 and the share of health is kept: 70 of 140 is half, so 60 of 120 remain.
    battle.send(battle.face(shelter).command(battle.ahead(100)));
    EXPECT_EQ(battle.get<health>(jet, 1).max_health, 120);
    EXPECT_NEAR(battle.get<health>(jet, 1).current_health, 60, 0.5f);
}

TEST(aircraft, patrols_on_a_circle_and_comes_home_on_recall) {
    airfield battle;
    const auto jet = battle.build(shelter);
    battle.patrol(shelter, battle.ahead(120));
    ASSERT_TRUE(battle.reaches(jet, patrol));
    // Gives it time to settle on the circle. The five samples that follow, 2 s apart, then have to
    // lie 30 from the centre and 10 high.
    battle.run_for(8s);
    for (int i = 0; i < 5; ++i) {
        battle.run_for(2s);
        EXPECT_NEAR(flat_distance(battle.get<air_craft>(jet).position(), battle.ahead(120)), 30, 2);
        EXPECT_NEAR(battle.get<air_craft>(jet).position().y, 10, 0.5f);
    }
    EXPECT_TRUE(battle.face(shelter).btn_return_from_attack);
    battle.recall(shelter);
    ASSERT_TRUE(battle.reaches(jet, idle));

    // Called back on the runway, it takes off first, and its card offers no way home until it is out; called
    // back as it climbs, it turns for home at once.
    battle.patrol(shelter, battle.ahead(120));
    // The short limit catches it while it still rolls, before the recall is given.
    ASSERT_TRUE(battle.reaches(jet, taxi, 2s));
    EXPECT_FALSE(battle.face(shelter).btn_return_from_attack);
    battle.recall(shelter);
    EXPECT_TRUE(battle.reaches(jet, take_off));
    // The recall given on the ground is kept through the take-off, and 8 s are too few for a
    // flight out to the patrol first.
    EXPECT_TRUE(battle.reaches(jet, landing, 8s));
    ASSERT_TRUE(battle.reaches(jet, idle));
    battle.patrol(shelter, battle.ahead(120));
    ASSERT_TRUE(battle.reaches(jet, take_off));
    battle.recall(shelter);
    // No time is run after the recall, so both copies have to change their mode within the call
    // itself.
    EXPECT_EQ(battle.get<air_craft>(jet, 0).mymode, back_to_base);
    EXPECT_EQ(battle.get<air_craft>(jet, 1).mymode, back_to_base);
}

TEST(aircraft, keeps_its_patrol_where_the_target_was_when_it_arrived) {
    airfield battle;
    // With missiles for air targets the aircraft goes on patrol instead of striking the tank,
    // which here only gives the place.
    battle.set("missile_count_sejil_aa", 8);
    const auto tank = battle.put(1, "us_abram", {battle.ahead(120)});
    const auto jet = battle.build(shelter, f14, sejil_aa);
    // Its card orders a patrol, over land or sea, and keeps the switch to an attack.
    const card_face face = battle.face(shelter);
    EXPECT_TRUE(face.air_load && face.is_patrol && face.card.can_select_sea && face.btn_patrol_attack);
    battle.use_card(battle.home, shelter, battle.ahead(120), tank);
    ASSERT_TRUE(battle.reaches(jet, patrol));
    // The tank leaves once the patrol has begun. At its speed of 4 it covers these 100 in about 25
    // s, so after 30 s a circle that followed it would be centred far from where it is checked.
    battle.use_card(tank, 0, battle.ahead(220));
    battle.run_for(30s);
    EXPECT_NEAR(flat_distance(battle.get<air_craft>(jet).position(), battle.ahead(120)), 30, 2);
}

TEST(aircraft, on_ground_patrol_takes_a_ship_unless_it_is_a_bomber) {
    // Pairs a place of the airport with whether its aircraft leaves the patrol for the ship. The
    // aircraft built there is the first that the place's plan allows.
    for (const auto& [nm_card, takes] : {std::pair{0, true}, {1, false}}) {
        airfield battle("us");
        // A point 20 out from the first player's dock, on water, where a ship can be put.
        const vec3 sea = battle[0].player->map.definition().starts[0].docks[0].point({0, 0, 20});
        const auto ship = battle.put(1, "us_airplanenavy", {sea});
        const auto jet =
            battle.build(nm_card, battle.deck().place_of(nm_card)->plan.list_airplane_can_set[0]);
        battle.patrol(nm_card, sea, battle[0].find(ship));
        ASSERT_TRUE(battle.reaches(jet, patrol));
        // Turning for home within 10 s means that it struck. The bomber is still circling by then,
        // so the wait has to fail.
        EXPECT_EQ(battle.reaches(jet, back_to_base, 10s), takes);
    }
}

TEST(aircraft, on_air_patrol_passes_a_tank_by_and_shoots_a_drone_down) {
    airfield battle;
    battle.set("missile_count_sejil_aa", 8);
    const auto tank = battle.put(1, "us_abram", {battle.ahead(120)});
    const auto jet = battle.build(shelter, f14, sejil_aa);
    ASSERT_TRUE(battle.use_card(battle.home, shelter, battle.ahead(120)));
    ASSERT_TRUE(battle.reaches(jet, patrol));
    // The tank stands at the centre of the patrol, yet in 6 s the aircraft does not start an
    // attack run.
    EXPECT_FALSE(battle.reaches(jet, move, 6s));

    const auto drone = battle.put(1, "eu_watchkeeper", {battle.ahead(150)});
    // The launch is called on the component and not sent as an order, so it has to be made on both
    // copies for the drone to fly on both.
    for (std::size_t device : {0, 1})
        battle.get<dron_move>(drone, device).launch(battle.ahead(120));
    EXPECT_TRUE(battle.goes(drone, 15s));
    EXPECT_TRUE(battle.reaches(jet, idle));
    EXPECT_EQ(battle.lost_health(tank), 0);
}

TEST(aircraft, without_a_home_circles_losing_health_and_lands_at_a_new_one) {
    airfield battle;
    // Three aircraft at three places, to be caught in the air, on the ground under way and in the
    // shelter when their home falls.
    const auto flying = battle.build(shelter), taxiing = battle.build(5), parked = battle.build(6);
    battle.use_card(battle.home, shelter, battle.ahead(120));
    ASSERT_TRUE(battle.reaches(flying, move));
    // Sent just before the airport is destroyed, with no time run between, so this one has not
    // left the ground.
    battle.send(battle.face(5).command(battle.ahead(120)));
    battle.hit(battle.home, 1e4);
    EXPECT_TRUE(battle.goes(taxiing, 0.1s));
    EXPECT_TRUE(battle.goes(parked, 0.1s));

    ASSERT_TRUE(battle.reaches(flying, wait_for_airport));
    // An airport of the same kind, but the enemy's. The aircraft goes on waiting and loses 2 a
    // second, 20 in these 10 s.
    battle.put(1, "ir_airport_item", battle.near_flag(1));
    battle.run_for(10s);
    EXPECT_NEAR(battle.lost_health(flying), 20, 0.2f);

    // The home is replaced as well, so that the helpers that work on it look at the new airport.
    battle.home = battle.put(0, "ir_airport_item", battle.near_flag(0, 40, 0));
    ASSERT_TRUE(battle.reaches(flying, idle));
    // On the other copy too the new airport has taken the aircraft in, at the same place number
    // that it had in the old one.
    EXPECT_EQ(battle.deck(1).place_of(shelter)->created_aircraft(), battle[1].find(flying));
}

TEST(aircraft, is_stealthy_on_its_way_in_and_then_has_flares_for_one_hit) {
    airfield battle;
    const auto jet = battle.build(shelter, f313);
    battle.use_card(battle.home, shelter, battle.ahead(200));
    ASSERT_TRUE(battle.reaches(jet, move));
    EXPECT_TRUE(battle[1].find(jet)->uid.stealth_active);
    ASSERT_TRUE(battle.reaches(jet, back_to_base));
    EXPECT_FALSE(battle[1].find(jet)->uid.stealth_active);
    // The first hit of 500 is far more than it could survive, but the flares use it up and no
    // health is lost. There is no second set, so the next one brings it down.
    battle.hit(jet, 500);
    EXPECT_EQ(battle.lost_health(jet), 0);

    battle.hit(jet, 500);
    battle.run_for(0.5s);
    EXPECT_EQ(battle.get<air_craft>(jet).mymode, take_down);
    EXPECT_TRUE(battle.goes(jet, 3s));
    // Once the wreck is gone, the card of its place can be pressed again.
    EXPECT_TRUE(battle.face(shelter).card.is_btn);
}

TEST(aircraft, with_reveal_bombs_uncovers_its_way_and_harms_nothing) {
    airfield battle;
    battle.set("missile_count_simorgh", 1);
    // Stands at 130, short of the point at 150, so the bombs have to uncover it on the way and not
    // only at the end.
    const auto passed = battle.put(1, "us_production_item", {battle.ahead(130)});
    const auto jet = battle.build(shelter, 0, simorgh);
    battle.use_card(battle.home, shelter, battle.ahead(150), passed);
    ASSERT_TRUE(battle.reaches(jet, move));
    EXPECT_FALSE(battle.get<hidden>(passed).visible());
    ASSERT_TRUE(battle.reaches(jet, landing));
    EXPECT_EQ(battle.lost_health(passed), 0);

    ASSERT_TRUE(battle.reaches(jet, idle));
    // The second sortie goes on to 200 and names no target, so the building is uncovered only
    // because it lies under the way.
    battle.use_card(battle.home, shelter, battle.ahead(200));
    ASSERT_TRUE(battle.reaches(jet, back_to_base));
    EXPECT_TRUE(battle.get<hidden>(passed).visible());
}

TEST(aircraft, a_reveal_during_a_protection_ends_the_running_reveal_and_shows_nothing) {
    airfield battle;
    const auto jet = battle.build(shelter);
    // So far off that the aircraft stays on its attack run throughout, and no change of mode
    // touches the visibility. The last check confirms it.
    battle.use_card(battle.home, shelter, battle.ahead(500));
    ASSERT_TRUE(battle.reaches(jet, move));
    auto& seen = battle.get<hidden>(jet, 1);
    seen.show_obj(5s);
    battle.run_for(2s);
    seen.protected_obj(30s);
    seen.show_obj(5s);
    EXPECT_FALSE(seen.visible());
    // Counted from the first reveal, which would end at 5 s: the protection starts at 2 s and this
    // wait ends at 6 s. Had that reveal still been running, its end would have set `hide` by now.
    battle.run_for(4s);
    EXPECT_FALSE(seen.hide) << "the first reveal no longer hides it again";
    EXPECT_EQ(battle.get<air_craft>(jet).mymode, move);
}

TEST(aircraft, is_destroyed_in_any_mode_by_a_hit_or_another_copys_report) {
    for (const auto mode : {idle, taxi, take_off, move}) {
        airfield battle;
        const auto jet = battle.build(shelter);
        if (mode != idle)
            battle.use_card(battle.home, shelter, battle.ahead(130));
        ASSERT_TRUE(battle.reaches(jet, mode));
        // In the air the owner's copy is told of the loss by a report. In the other modes the
        // health is hit directly.
        if (mode == move)
            battle[0].player->explode_airplane({jet, battle.netid(0)});
        else
            battle.get<health>(jet).act_damage(500, battle.netid(1));
        EXPECT_TRUE(battle.goes(jet, 4s)) << int(mode);
        // A new aircraft can be built at the same place, which shows that the lost one has freed
        // it, and it appears on the other copy.
        EXPECT_TRUE(battle[1].find(battle.build(shelter)));
    }
}

// Makes a ship the home in place of the airport. It starts 20 out from the first player's dock and
// is sent at once towards the same spot off the second player's, so the tests run while it sails.
// The home is set before the order, which is addressed to it.
struct carrier_battle : airfield {
    explicit carrier_battle(const std::string& faction, const std::string& ship) : airfield(faction) {
        const auto& starts = (*this)[0].player->map.definition().starts;
        const pose dock = starts[0].docks[0];
        home = put(0, ship, {dock.point({0, 0, 20}), dock.rotation});
        use_card(home, 0, starts[1].docks[0].point({0, 0, 20}));
    }
};

TEST(carrier, launches_and_takes_back_under_way) {
    carrier_battle battle("us", "us_airplanenavy");
    const auto jet = battle.build(5);
    // Gives the aircraft's place in the ship's own frame. The conjugate undoes the ship's
    // rotation, so a parked aircraft keeps the same value however the ship moves and turns.
    const auto on_deck = [&] {
        const pose ship = battle.deck().self().world_pose();
        return glm::conjugate(ship.rotation) * (battle.get<air_craft>(jet).position() - ship.position);
    };
    const vec3 parked = on_deck();
    battle.run_for(5s);
    EXPECT_LT(glm::distance(on_deck(), parked), 0.01f);
    // The ship stays hidden from the other player while it merely sails, and launching an aircraft
    // uncovers it.
    EXPECT_FALSE(battle.get<hidden>(battle.home, 1).visible());

    const vec3 launched_at = battle.deck().position();
    const int money = battle[0].money();
    battle.send(battle.face(5).command(battle.ahead(60)));
    EXPECT_EQ(money - battle[0].money(), 700);
    EXPECT_TRUE(battle.get<hidden>(battle.home, 1).visible());
    ASSERT_TRUE(battle.reaches(jet, back_to_base));
    ASSERT_TRUE(battle.reaches(jet, idle));
    // The ship is more than 60 further on when the aircraft comes back, so it landed on the moving
    // deck and not at the point that it left from.
    EXPECT_GT(glm::distance(battle.deck().position(), launched_at), 60);
    EXPECT_LT(glm::distance(on_deck(), parked), 0.3f);
}

TEST(carrier, sinks_with_what_is_parked_while_one_on_its_approach_finds_the_airport) {
    carrier_battle battle("us", "us_airplanenavy");
    const auto parked = battle.build(4), out = battle.build(5);
    battle.use_card(battle.home, 5, battle.ahead(60));
    // Caught on its approach to the ship. When that sinks, reaching idle means that it has landed
    // at another home.
    ASSERT_TRUE(battle.reaches(out, landing));
    battle.hit(battle.home, 1e4);
    EXPECT_TRUE(battle.goes(parked, 0.1s));
    EXPECT_TRUE(battle.reaches(out, idle));
}

TEST(carrier, of_drones_launches_them_and_cools_that_position_down) {
    carrier_battle battle("ir", "ir_drone_carrier");
    const auto drone = battle.build(12);
    // The carrier has been sailing all this time, and the drone has to be carried along with it.
    battle.run_for(10s);
    EXPECT_LT(glm::distance(battle.get<dron_move>(drone).position(), battle.deck().position()), 10);
    battle.send(battle.face(12).command(battle.ahead(60)));
    // The cooldown of 50 starts with the order, and the card beside it is left alone.
    EXPECT_EQ(battle.face(12).remain_time, 50);
    EXPECT_FALSE(battle.face(11).choosed);
    EXPECT_TRUE(battle.goes(drone, 30s));
}

} // namespace
} // namespace vx
