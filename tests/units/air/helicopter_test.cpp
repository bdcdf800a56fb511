/*
 * Orders a helicopter about by its cards, 0 to move and 1 to attack, and checks its flight, its
 * fire and its crash. Orders are given for the owner's unit, and the other copy is read to see
 * that it follows. The last test moves that copy by hand to find out when it is put back.
 */
#include "core/objects/hidden.h"
#include "support/airfield.h"
#include "units/air/helicopter_controller.h"

namespace vx {
namespace {

constexpr int helipad = 7;

TEST(helicopter, flies_where_it_is_sent_and_is_not_stuck_by_a_move_of_no_length) {
    airfield battle;
    const auto id = battle.build(helipad);
    auto& heli = battle.get<HelicopterController>(id, 1);
    battle.use_card(id, 0, battle.ahead(100));
    battle.run_for(15s);
    // It hovers 5 above the ground, so the point reached is the ordered one raised by that much.
    EXPECT_LT(glm::distance(heli.position(), battle.ahead(100) + axis::up * 5.f), 0.2f);

    // A point straight below it leaves no way to fly. The helicopter must count that as arrived
    // and not stay in motion.
    battle.use_card(id, 0, flat(heli.position()) + axis::up * 0.5f);
    battle.run_for(0.3s);
    EXPECT_FALSE(heli.is_moving());
}

TEST(helicopter, chases_its_target_into_range_and_stops_firing_when_it_crashes) {
    airfield battle;
    const auto target = battle.put(1, "us_base_item", {battle.ahead(150)});
    const auto id = battle.build(helipad);
    auto& heli = battle.get<HelicopterController>(id);
    battle.use_card(id, 1, battle.ahead(150), target);
    battle.run_for(20s);
    // It stops short of the target, somewhere between 20 and 40 away.
    EXPECT_NEAR(flat_distance(heli.position(), battle.ahead(150)), 30, 10);
    EXPECT_GT(battle.lost_health(target, 1), 40);
    EXPECT_TRUE(battle.get<hidden>(id, 1).visible());

    battle.hit(id, 1e4);
    // Put up only after the fatal hit, 20 beside the falling helicopter, so any harm or reveal
    // would be the wreck's doing.
    const auto unseen = battle.put(1, "us_production_item", {flat(heli.position()) + vec3(20, 0, 0)});
    ASSERT_TRUE(battle.run_until([&] { return heli.position().y == 0; }, 5.1s));
    // Lets shots already in the air land before the loss is noted. From then until the wreck
    // disappears the figure must not change.
    battle.run_for(1s);
    const float lost = battle.lost_health(target);
    EXPECT_TRUE(battle.goes(id, 7s));
    EXPECT_EQ(battle.lost_health(target), lost);
    EXPECT_EQ(battle.lost_health(unseen), 0);
    EXPECT_FALSE(battle.get<hidden>(unseen).visible());
}

// An attack order chases whatever its id names, even one of the owner's own buildings, which takes no harm.
TEST(helicopter, chases_what_its_attack_order_names) {
    airfield battle;
    const auto own = battle.put(0, "ir_production_item", {battle.ahead(120)});
    const auto id = battle.build(helipad);
    battle.use_card(id, 1, battle.ahead(120), own);
    battle.run_for(15s);
    for (const std::size_t copy : {0, 1}) {
        EXPECT_LT(flat_distance(battle.get<HelicopterController>(id, copy).position(), battle.ahead(120)),
                  60);
        EXPECT_EQ(battle.lost_health(own, copy), 0);
    }
}

TEST(helicopter, standing_it_fires_at_an_enemy_beside_it_without_turning) {
    airfield battle;
    const auto id = battle.build(helipad);
    auto& heli = battle.get<HelicopterController>(id);
    battle.use_card(id, 0, battle.ahead(80));
    battle.run_for(15s);
    ASSERT_FALSE(heli.is_moving());
    const quat heading = heli.self().rotation();
    // The cross product of the way out and the upward axis is level and points sideways, which
    // puts the enemy at a right angle to the way flown.
    const vec3 side = glm::normalize(glm::cross(battle.ahead(1) - battle.flag(0), axis::up));
    const auto target = battle.put(1, "us_base_item", {flat(heli.position()) + side * 20.f});
    battle.run_for(10s);
    EXPECT_GT(battle.lost_health(target), 0);
    EXPECT_LT(angle_between(heli.self().rotation(), heading), 1) << "only its weapons turn";
}

TEST(helicopter, on_a_peers_copy_jumps_to_the_owners_report_only_from_afar) {
    airfield battle;
    const auto id = battle.build(helipad);
    object& copy = battle[1].find(id)->self();
    for (const auto& [off, left] : {std::pair{8.f, 8.f}, {12.f, 0.f}}) {
        // Shifted from the owner's position each time. Off by 8, the copy stays as it is through
        // the next reports; off by 12, it is set right on the owner's place.
        copy.set_position(battle[0].find(id)->position() + axis::right * off);
        battle.run_for(1.5s);
        EXPECT_NEAR(glm::distance(copy.position(), battle[0].find(id)->position()), left, 0.01f);
    }
}

} // namespace
} // namespace vx
