/*
 * Sends drones from an airport, a drone base and a launcher truck and checks how they chase,
 * strike, watch and disappear. A drone that strikes ends with its hit, so tests wait for it to go
 * and then compare the harm on both copies. A watching drone does no harm: it circles, uncovers
 * what is near and goes when its time is up. One test builds its drone by hand instead of by a
 * card, to have a definition without settings.
 */
#include "core/art/model_library.h"
#include "core/objects/hidden.h"
#include "core/objects/spawn.h"
#include "support/airfield.h"
#include "units/air/dron_move.h"

namespace vx {
namespace {

constexpr int shahed = 1, shahed238 = 3, simorgh = 4;

TEST(drone, follows_its_target_and_hits_it) {
    airfield battle;
    const auto tank = battle.put(1, "us_abram", {battle.ahead(150)});
    const auto drone = battle.build(0, shahed);
    // Parked, it cannot be engaged on the other copy. Three seconds into its flight it can.
    EXPECT_FALSE(battle[1].find(drone)->engageable);
    battle.use_card(battle.home, 0, battle.ahead(150), tank);
    // The tank moves on by 70 after the launch, so a drone that flew to the ordered point would
    // miss it.
    battle.use_card(tank, 0, battle.ahead(220));
    battle.run_for(3s);
    EXPECT_TRUE(battle[1].find(drone)->engageable);
    ASSERT_TRUE(battle.goes(drone, 40s));
    EXPECT_EQ(battle.lost_health(tank, 0), 150);
    EXPECT_EQ(battle.lost_health(tank, 1), 150);
}

TEST(drone, does_not_orbit_a_point_inside_its_turning_circle) {
    // Five points, from 8 on one side to 8 on the other and 9 ahead, each in a battle of its own.
    // A drone that only turned towards such a point could circle it for ever, so its end within 6
    // s is what counts.
    for (float x = -8; x <= 8; x += 4) {
        airfield battle;
        const auto drone = battle.build(0, shahed238);
        battle.use_card(battle.home, 0, flat(battle.get<dron_move>(drone).position()) + vec3(x, 0, 9));
        EXPECT_TRUE(battle.goes(drone, 6s)) << x;
    }
}

TEST(drone, that_watches_circles_and_reveals_until_its_time_is_up) {
    airfield battle;
    // One building is 5 from the watched point and the other 45. With a reach of 15 only the first
    // may be uncovered.
    const auto near = battle.put(1, "us_production_item", {battle.ahead(125)});
    const auto far = battle.put(1, "us_production_item", {battle.ahead(165)});
    const auto drone = battle.build(0, simorgh);
    EXPECT_EQ(battle.face(0).size_action(), 15);
    battle.use_card(battle.home, 0, battle.ahead(120));
    battle.run_for(4s);
    EXPECT_TRUE(battle[1].find(drone)->uid.stealth_active);

    ASSERT_TRUE(battle.run_until([&] { return battle.get<hidden>(near).visible(); }, 30s));
    // The watch is measured from the moment of the first reveal. The drone still circles 28 s
    // later, 10 from the point, and is gone within 3 s more.
    battle.run_for(28s);
    EXPECT_NEAR(flat_distance(battle.get<dron_move>(drone).position(), battle.ahead(120)), 10, 0.1f);
    // It is stealthy on the way there and gives that up while it watches.
    EXPECT_FALSE(battle[1].find(drone)->uid.stealth_active);
    EXPECT_TRUE(battle.goes(drone, 3s));
    EXPECT_FALSE(battle.get<hidden>(far).visible());
    EXPECT_EQ(battle.lost_health(near), 0);
}

// Without keys a watcher reveals 30 around its target, and circles for 60 s.
TEST(drone, a_watcher_without_keys_reveals_30_around_and_circles_for_a_minute) {
    airfield battle;
    dron_move::definition keyless("ir_simorgh");
    keyless.is_watcher = true;
    strct_obj_base& airport = *battle[0].find(battle.home);
    // Spawned on the first copy only, under a fixed id by which it is looked up below. Its airport
    // has to be set by hand, as no card has built it.
    auto& body =
        spawn_body(*battle[0].player, test_content().models.get("ir_simorgh"), 100,
                   made_by(airport.uid, "keyless", unit_type::dron), {airport.position() + vec3(0, 8, 0)});
    auto& drone = body.self().add<dron_move>(keyless);
    drone.airport = airport;
    // From the point watched, 22 and 50 away.
    const auto near = battle.put(1, "us_production_item", {battle.ahead(172)});
    const auto far = battle.put(1, "us_production_item", {battle.ahead(200)});
    // The radius is read after a short run, once the drone has been brought up to its default.
    battle.run_for(0.1s);
    EXPECT_EQ(drone.radius, 30);
    drone.launch(battle.ahead(150));

    ASSERT_TRUE(battle.run_until([&] { return battle.get<hidden>(near).visible(); }, 30s));
    EXPECT_FALSE(battle.get<hidden>(far).visible());
    // 55 s after the first reveal it is still there, and 8 s later it must be gone, which encloses
    // the 60 s.
    battle.run_for(55s);
    EXPECT_TRUE(battle[0].find("keyless"));
    EXPECT_TRUE(battle.run_until([&] { return !battle[0].find("keyless"); }, 8s));
}

TEST(drone, destroyed_while_parked_or_climbing_goes_and_frees_its_position) {
    airfield battle;
    const auto parked = battle.build(0), climbing = battle.build(1);
    // Ordered off but hit before any time has run, so it is lost at the very start of its climb.
    battle.send(battle.face(1).command(battle.ahead(100)));
    battle.hit(parked, 50);
    battle.hit(climbing, 50);
    EXPECT_TRUE(battle.goes(parked, 0.2s));
    EXPECT_TRUE(battle.goes(climbing, 0.2s));
    EXPECT_TRUE(battle[1].find(battle.build(0)));
}

TEST(drone, base_builds_and_launches_a_swarm_as_one) {
    airfield battle("is");
    battle.home = battle.put(0, "is_dron_item", battle.near_flag(0, 30, 0));
    const auto target = battle.put(1, "us_base_item", {battle.ahead(120)});
    // The same card serves twice: without a target it builds the swarm, and a second later, with
    // one, it launches it. Five hits of 30 make 150.
    battle.use_card(battle.home, 2);
    battle.run_for(1s);
    battle.use_card(battle.home, 2, battle.ahead(120), target);
    battle.run_for(20s);
    EXPECT_EQ(battle.lost_health(target, 1), 5 * 30);
}

TEST(drone_launcher, sends_a_numbered_flight_and_reloads) {
    airfield battle("is");
    const auto truck = battle.put(0, "is_maz", {battle.ahead(100)});
    const auto target = battle.put(1, "us_base_item", {battle.ahead(145)});
    // Nobody orders the truck to fire. It finds the target 45 away by itself and numbers its
    // drones from 1, so the third id marks a full flight, worth 3 x 40 = 120.
    ASSERT_TRUE(battle.run_until([&] { return battle[1].find(truck + "-dron-3"); }, 10s));
    battle.run_for(12s);
    EXPECT_EQ(battle.lost_health(target, 0), 3 * 40);
    EXPECT_EQ(battle.lost_health(target, 1), 3 * 40);
    EXPECT_TRUE(battle.run_until([&] { return battle[1].find(truck + "-dron-4"); }, 5s));

    // The fourth drone has opened the next flight. With the target gone, the fifth is not sent.
    battle.hit(target, 1e5);
    EXPECT_FALSE(battle.run_until([&] { return battle[1].find(truck + "-dron-5"); }, 2s));
}

} // namespace
} // namespace vx
