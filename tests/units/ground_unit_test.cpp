/*
 * Drives tanks, trucks and launchers through a battle of two players of one faction and checks
 * movement, fire, cards and the agreement between the copies. The fixture holds the game and
 * places units relative to the first player's flag; its helpers read a unit or its health on the
 * device asked for, by default the first. Orders given by card reach both copies, while calls on a
 * unit itself touch one, which some tests use to set the copies apart. Tests run game time between
 * an order and its check, as nothing drives or fires without it. The wheel test builds its own
 * game with graphics options.
 */
#include <gmock/gmock.h>

#include "core/map/battle_map.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/build_rules.h"
#include "core/player/money_ai.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/model_view.h"
#include "engine/navigation/navigation.h"
#include "engine/space/space.h"
#include "support/battle.h"
#include "units/ground/gunit_movement.h"
#include "units/ground/tunnel_mouth.h"
#include "units/weapons/armament.h"

namespace vx {
namespace {

struct ground_unit : testing::Test {
    // Places are given from the first player's flag.
    vec3 at(float x, float z) const { return game.flag(0) + vec3(x, 0, z); }
    std::string put(int slot, const char* kind, float x, float z) { return game.put(slot, kind, {at(x, z)}); }
    gunit_movement& unit(const std::string& id, int device = 0) {
        return game.get<gunit_movement>(id, device);
    }
    float health_of(const std::string& id, int device = 0) {
        return game.get<health>(id, device).current_health;
    }
    // Card 1 is the attack. A failed assertion leaves this helper only, and the test that called
    // it runs on.
    void attack(const std::string& id, const std::string& target) {
        ASSERT_TRUE(game.use_card(id, 1, {}, target));
    }

    test_battle game{"us", "us"};
};

struct test_tunnel final : component, tunnel_mouth {
    vec3 pos_move() const override { return position() - axis::forward * 12.f; }
    void request_add_tunnel(gunit_movement& unit) override {
        unit.go_underground();
        ++stored;
    }
    int stored = 0;
};

TEST_F(ground_unit, a_tank_closes_to_its_range_and_kills_its_twin_with_the_fifth_hit) {
    const auto tank = put(0, "us_abram", 0, 0), twin = put(1, "us_abram", 0, 60);
    // The twin is disarmed on both copies, so that it neither shoots back nor hurts the attacker
    // on one of them alone.
    for (int device : {0, 1})
        unit(twin, device).arms()->keep_only({});
    attack(tank, twin);

    ASSERT_TRUE(game.run_until([&] { return health_of(twin) < 450; }, 15s));
    // Moves the checks to the middle of the 5 s between two shots, so that a small shift in time
    // does not change the count of hits.
    game.run_for(2.5s);
    // The range of 32 is measured to the edge of the target's box and not to its centre.
    EXPECT_NEAR(game[0].find(twin)->mybox->distance(unit(tank).position()), 32, 3);
    // It stopped where it came within range, and watches for its chase's end no more.
    EXPECT_FALSE(unit(tank).attacking());
    EXPECT_FALSE(unit(tank).hasArrived);
    // From 450 the hits of 112 leave 338, 226, 114, 2 and 0. The fifth would go to -110, but
    // health stops at zero and the unit is removed on both copies.
    for (int hits = 1; hits <= 5; ++hits) {
        for (int device : {0, 1})
            EXPECT_EQ(health_of(twin, device), std::max(0, 450 - 112 * hits)) << hits;
        game.run_for(5s);
    }
    EXPECT_FALSE(game[0].find(twin) || game[1].find(twin));
    EXPECT_FALSE(unit(tank).hasArrived);
}

// The reach is the one that the settings hold at each cycle of the chase, not at the unit's making.
TEST_F(ground_unit, a_chase_ends_at_the_reach_that_the_settings_hold_by_then) {
    const auto tank = put(0, "us_abram", 0, 0), twin = put(1, "us_abram", 0, 60);
    for (int device : {0, 1}) {
        unit(twin, device).arms()->keep_only({});
        // Changed after the units were made, and on both devices, so a reach remembered from the
        // making would stop the tank too far away.
        game[device].settings.set_chksum("us_abram_attack_range", 20.f, false);
    }
    attack(tank, twin);
    // The start of the chase is awaited first. Otherwise the next wait, for the chase to be over,
    // could be met before it had begun.
    ASSERT_TRUE(game.run_until([&] { return unit(tank).attacking(); }, 2s));
    ASSERT_TRUE(game.run_until([&] { return !unit(tank).attacking(); }, 20s));
    const float reach = game[0].find(twin)->mybox->distance(unit(tank).position());
    EXPECT_LE(reach, 20);
    EXPECT_GT(reach, 12);
}

TEST_F(ground_unit, the_radar_reveals_and_strips_shields_but_a_truck_fires_only_when_it_stands) {
    struct listener final : component, receiver<msg::add_enemy_founded> {
        void receive(const msg::add_enemy_founded& message) override { found = message.enemy.uid.id; }
        std::string found;
    };
    object& computer = game[1].world.create("computer");
    computer.add<money_ai>(game.netid(0));
    // Sits on the same object as the computer player, so it receives the report of a found enemy
    // that is sent there.
    auto& reports = computer.add<listener>();

    const auto truck = put(0, "us_himars", -15, 0), target = put(1, "us_tractor", 0, 25);
    game.get<health>(target).start_super_shield();
    // A drive of 35 keeps the truck moving through the radar's checks, while it must not fire.
    game.use_card(truck, 0, at(20, 0));
    // The scan that uncovers the target falls between 2.9 s and 4.9 s. The same scan strips the
    // shield and reports the enemy.
    game.run_for(2.9s);
    EXPECT_FALSE(game.get<hidden>(target).visible());
    game.run_for(2s);
    EXPECT_TRUE(game.get<hidden>(target).visible());
    EXPECT_FALSE(game.get<health>(target).super_shield);
    EXPECT_EQ(reports.found, target);
    // Although the target is uncovered by now, the weapon of the driving truck has taken no enemy.
    EXPECT_FALSE(unit(truck).arms()->weapons()[0]->enemy);
    EXPECT_TRUE(game.run_until([&] { return health_of(target) < 400; }, 30s));
}

TEST_F(ground_unit, a_bomb_truck_reaches_a_building_or_a_tank_and_dies_in_its_blast) {
    for (const char* kind : {"us_production_item", "us_tractor"}) {
        const auto truck = put(0, "tr_patrol_suicide", 0, -10), target = put(1, kind, 5, 35);
        // Read for each kind, as a building and a tractor need not start with the same health.
        const float before = health_of(target);
        attack(truck, target);
        EXPECT_TRUE(game.run_until([&] { return health_of(truck) == 0; }, 15s)) << kind;
        game.run_for(1s);
        EXPECT_EQ(health_of(target), before - 150) << kind;
        // Clears both copies before the next kind, so that nothing left over stands in the way of
        // the second truck.
        for (int device : {0, 1})
            game[device].player->dest_all();
        game.run_for(1s);
    }
}

TEST_F(ground_unit, a_wreck_ends_its_attack_and_takes_no_cards) {
    // The target is only 13 away, so a wreck that kept its attack order would get there in the
    // time allowed.
    const auto truck = put(0, "tr_patrol_suicide", 0, 0), target = put(1, "us_tractor", 0, 13);
    attack(truck, target);
    game.run_for(1s);
    game.get<health>(truck).act_damage(1e4f, game.netid(1));
    game.run_for(0.5s);
    const int money = game[0].money();
    // Handed straight to the wreck, past the card. It must neither charge the 10 nor plan a way.
    unit(truck).recivedata({.nm_card = 0, .cost = 10, .target_pos = at(30, 0)});
    game.run_for(4s);
    EXPECT_EQ(health_of(target), 400);
    EXPECT_EQ(game[0].money(), money);
    EXPECT_FALSE(unit(truck).agent().has_path());
}

// A unit pays for an order that it cannot carry out and does nothing; a ship takes an attack whatever its row
// shows. A drone carrier drops a number beyond its drones unpaid.
TEST_F(ground_unit, cards_with_nothing_behind_them_cost_a_unit_and_do_nothing_else) {
    const auto target = put(1, "us_tractor", 0, 60);
    const struct {
        const char* kind;
        // Card numbers below zero or beyond the unit's row are tried too. For the launcher, the
        // aircraft numbers 3 and -1 name none of its three missiles.
        int nm_card, nm_aircraft;
        bool paid, attacks;
    } cases[] = {{"us_abram", 2, 0, true, false},
                 {"us_abram", 3, 0, true, false},
                 {"us_abram", -1, 0, true, false},
                 {"us_tractor", 1, 0, true, false},
                 {"kr_hwasong18luncher", 2, 3, true, false},
                 {"kr_hwasong18luncher", 2, -1, true, false},
                 {"us_destroyer", 2, 0, true, false},
                 {"us_destroyer", 4, 0, true, false},
                 {"us_destroyer", 30, 0, true, false},
                 {"us_tanker", 1, 0, true, true},
                 {"us_tanker", 11, 0, true, false},
                 {"ir_drone_carrier", 19, 0, false, false}};
    for (const auto& each : cases) {
        // Read anew for each case, since earlier ones have spent money. Putting a unit down is
        // free, so a difference of 50 is the order's alone.
        const int money = game[0].money();
        const auto made = put(0, each.kind, 0, 0);
        auto& unit = game.get<unit_core>(made);
        // Given directly to the unit and not through a card of its row, since most of these orders
        // have no card that could send them.
        unit.recivedata(
            {.uid_target = target, .nm_card = each.nm_card, .nm_aircraft = each.nm_aircraft, .cost = 50});
        EXPECT_EQ(game[0].money(), money - (each.paid ? 50 : 0)) << each.kind << " " << each.nm_card;
        EXPECT_EQ(unit.attacking(), each.attacks) << each.kind << " " << each.nm_card;
        EXPECT_EQ(unit.agent().has_path(), each.attacks) << each.kind << " " << each.nm_card;
    }
}

TEST_F(ground_unit, a_chosen_missile_flies_beyond_the_radar_and_its_cards_show_stock_and_reload) {
    const auto& items = test_content().items;
    // None of one missile and two of another, so that the row shows an unlimited, an empty and a
    // limited stock side by side.
    game[0].settings.set_chksum(items.find("kr_hwasong14")->stock_key, 0, false);
    game[0].settings.set_chksum(items.find("kr_hwasong15")->stock_key, 2, false);
    const auto truck = put(0, "kr_hwasong18luncher", 0, 0),
               target = game.put(1, "us_base_item", game.near_flag(1));
    const float before = health_of(target);
    auto row = unit(truck).card_row();
    ASSERT_EQ(row.size(), 4u);
    // The three texts are joined: the first missile has no limit, the second has 0 and the third
    // 2. The second is the chosen one although its stock is empty.
    EXPECT_EQ(row[1].txt_count_missile + row[2].txt_count_missile + row[3].txt_count_missile, "∞02");
    EXPECT_TRUE(row[2].choosed);

    // The player has turned to the build bar meanwhile; the chosen missile brings the truck's row back.
    command_panel& panel = game[0].player->panel;
    panel.chk_ui_item();
    unit(truck).serverdata(row[3].command({}, game[0].find(target)));
    game.run_for(1s);
    EXPECT_EQ(panel.source(), &unit(truck));
    game.run_for(9s);
    row = unit(truck).card_row();
    // One of the two was launched. The choice has passed to the missile without a limit, whose
    // card shows more than 30 s of reload.
    EXPECT_EQ(row[3].txt_count_missile, "1");
    EXPECT_TRUE(row[1].choosed);
    EXPECT_GT(row[1].remain_time, 30);
    // The target stands by the enemy's flag, a long flight away, and loses 350 on both copies.
    game.run_for(120s);
    for (int device : {0, 1})
        EXPECT_EQ(health_of(target, device), before - 350);
}

TEST_F(ground_unit, only_the_last_order_leads_into_a_tunnel_and_a_unit_comes_out_working) {
    const auto hill = put(0, "us_production_item", 0, 30), tank = put(0, "us_abram", 0, 0);
    // The tunnel is added to the building on the first copy, where the count of stored units is
    // read.
    auto& tunnel = game[0].find(hill)->self().add<test_tunnel>();
    game.use_card(tank, 0, {}, hill);
    game.run_for(1s);
    // Replaces the order into the tunnel while the tank is on its way. It arrives at the new
    // point, and the first order must not store it there.
    game.use_card(tank, 0, at(-10, 0));
    game.run_for(15s);
    EXPECT_TRUE(unit(tank).hasArrived);
    EXPECT_EQ(tunnel.stored, 0);

    game.use_card(tank, 0, {}, hill);
    game.run_for(15s);
    EXPECT_EQ(tunnel.stored, 1);
    // Underground it does not even take a move.
    EXPECT_FALSE(unit(tank).would_take({.nm_card = 0}));

    const auto target = put(1, "us_tractor", 25, 0);
    // Brings the tank out at the given point. One hit of 112 on the tractor within 6 s shows that
    // its weapons work again.
    unit(tank).restart({at(5, 0)});
    game.run_for(6s);
    EXPECT_LT(flat_distance(unit(tank).position(), at(5, 0)), 1);
    EXPECT_EQ(health_of(target), 400 - 112);
}

TEST_F(ground_unit, a_peer_that_missed_an_order_is_put_right_but_the_owner_never_is) {
    const auto tank = put(0, "us_abram", -20, 0);
    // Called on the owner's unit and not sent as an order, so the other copy knows nothing of it
    // and stands exactly where it was. Only the owner's later reports bring it along.
    unit(tank).MoveTo(at(20, 0));
    game.run_for(2.5s);
    EXPECT_EQ(unit(tank, 1).position(), at(-20, 0));
    game.run_for(15s);
    for (int device : {0, 1})
        EXPECT_LT(flat_distance(unit(tank, device).position(), at(20, 0)), 1);

    // A report about the first player's own tank, handed to that player's device. The owner's
    // position counts, so it must not move.
    game[0].player->set_data_pos_rot({tank, {.pos = at(0, 30), .is_moving = true, .target_pos = at(0, 40)}});
    EXPECT_LT(flat_distance(unit(tank).position(), at(20, 0)), 1);
}

TEST_F(ground_unit, its_range_ring_follows_the_selection_at_each_scan) {
    auto& tank = unit(put(0, "us_abram", 0, 0));
    // Looks the ring up among the tank's children by name and gives null when there is none, which
    // is why the first check asks for both.
    const auto ring = [&]() -> const object* {
        for (const object* child : tank.self().children())
            if (child->name == "range ring")
                return child;
        return nullptr;
    };
    game.run_for(3.2s);
    // A tap is a ray. This one starts 50 above the tank and points straight down, so it selects
    // it.
    game[0].world.space().tap({tank.position() + axis::up * 50.f, -axis::up});
    ASSERT_TRUE(ring() && ring()->active());
    game[0].player->panel.select(nullptr);
    // The selection is gone, but the ring changes only at the next scan: it is still shown 0.1 s
    // later and hidden by 0.6 s.
    game.run_for(0.1s);
    EXPECT_TRUE(ring()->active());
    game.run_for(0.5s);
    EXPECT_FALSE(ring()->active());
}

TEST_F(ground_unit, a_peer_keeps_a_small_turn_and_goes_a_fifth_of_a_larger_one_each_sample) {
    const auto tank = put(0, "us_abram", -20, 0);
    game.run_for(1.5s);
    gunit_movement& copy = unit(tank, 1);
    // A difference of 30 degrees is left alone. One of 40 shrinks by a fifth of the blend between
    // the rotations, which is a little less than a fifth of the angle: 7.92, leaving 32.08.
    for (const auto& [off, left] : {std::pair{30.f, 30.f}, {40.f, 32.08f}}) {
        // Set back before each report, so that the difference is the full angle. The report
        // repeats the copy's own position, so nothing but the turn is at issue.
        copy.self().set_rotation(no_rotation);
        game[1].player->set_data_pos_rot(
            {tank, {.pos = copy.position(), .rot = euler(0, off, 0), .target_pos = copy.position()}});
        EXPECT_NEAR(angle_between(copy.self().rotation(), euler(0, off, 0)), left, 0.02f) << off;
    }
}

// A cheat's game reports its unit where it cannot have driven: a tank inside the enemy's base, or a
// construction vehicle beside the enemy's flag, where it opens ground to build on. Another copy follows a
// unit's reports only as far as it can have gone (this tank's speed of 4, and as much again as others shove
// it), in one report or in many.
TEST_F(ground_unit, a_peers_copy_follows_its_reports_only_as_far_as_the_unit_can_have_driven) {
    const auto tank = put(0, "us_abram", 0, 0);
    game.run_for(3s);
    logged_warnings peer(game[1].world);
    // Hands a made-up position to the other player's device, as if the owner had sent it, while
    // the tank itself stands still.
    const auto report = [&](float x) {
        game[1].player->set_data_pos_rot(
            {tank, {.pos = at(x, 0), .is_moving = true, .target_pos = at(x, 0)}});
    };
    report(250);
    game.run_for(0.5s);
    EXPECT_LT(flat_distance(unit(tank, 1).position(), at(0, 0)), 1) << "in one report";
    // Eight reports, 25 further each time and half a second apart. With the half second before
    // them that makes the 4.5 s used below.
    for (float x = 25; x <= 200; x += 25, game.run_for(0.5s))
        report(x);
    // For 4.5 s at its fastest, and what bunched reports and the copies' drift are allowed.
    const float fastest = 4 * 1.6f;
    // 6.4 x 6.5 + 21 is about 62.6, far short of the 200 claimed.
    EXPECT_LT(flat_distance(unit(tank, 1).position(), at(0, 0)), fastest * (4.5f + 2) + 20 + 1) << "in many";
    // Exactly one line is logged, however many reports were too far.
    EXPECT_THAT(peer.lines, testing::ElementsAre(testing::HasSubstr("further than it can have gone")));
}

TEST_F(ground_unit, one_sent_into_the_sea_stops_at_the_shore_on_the_same_spot_of_both_worlds) {
    const battle_map& map = game[0].player->map;
    const pose dock = map.definition().starts[0].docks[0];
    const auto tank = put(0, "us_abram", 0, 0);
    // 15 out from the dock is water, which a tank cannot reach, so arriving here means stopping at
    // the nearest place that it can.
    game.use_card(tank, 0, dock.point({0, 0, 15}));
    ASSERT_TRUE(game.run_until([&] { return unit(tank).hasArrived; }, 60s));
    const vec3 end = unit(tank).position();
    EXPECT_EQ(map.surface_at(end.x, end.z), surface::land);
    // Sea within 10 shows that it drove all the way to the shore and did not give up inland.
    EXPECT_TRUE(game[0].world.find<navigation>()->nearest_point(end, 10, nav_area::sea));
    EXPECT_LT(flat_distance(end, unit(tank, 1).position()), 0.5f);
}

TEST_F(ground_unit, forty_sent_through_a_gap_to_one_point_all_arrive_and_none_are_stacked) {
    // The walls are made by hand in each world, as they are not sent from one to the other.
    // Centred at 126 to either side and 120 long each way, they leave a gap from -6 to 6.
    for (auto& device : game.devices)
        for (const float side : {-1.f, 1.f})
            device->world.create("wall", {at(side * 126, 10)})
                .add<nav_obstacle>(box{.half_size = {120, 2, 2}});
    std::vector<std::string> tanks;
    // Five rows of eight, 5 apart across and 6 apart in depth, all in front of the wall.
    for (int i = 0; i < 40; ++i)
        tanks.push_back(put(0, "us_abram", float(i % 8 * 5 - 18), float(i / 8 * -6)));
    for (const auto& tank : tanks)
        game.use_card(tank, 0, at(0, 60));

    EXPECT_TRUE(game.run_until(
        [&] { return std::ranges::all_of(tanks, [&](auto& id) { return unit(id).hasArrived; }); }, 120s));
    // Units may still push each other as the last ones arrive, so they get time to settle.
    game.run_for(3s);
    for (const auto& tank : tanks) {
        EXPECT_LT(flat_distance(unit(tank).position(), at(0, 60)), 60) << tank;
        // The wall's far face is at 12, so each tank has to have passed through the gap.
        EXPECT_GT(unit(tank).position().z, at(0, 12).z) << tank;
        // Compares every pair and lets a tank pass against itself.
        for (const auto& other : tanks)
            EXPECT_TRUE(tank == other || flat_distance(unit(tank).position(), unit(other).position()) > 3)
                << tank;
    }
}

TEST_F(ground_unit, only_construction_vehicles_mark_a_building_area) {
    EXPECT_TRUE(game[0].find(put(0, "us_tractor", 0, 0))->get<tractor_builder>());
    EXPECT_FALSE(game[0].find(put(0, "us_abram", 9, 0))->get<tractor_builder>());
}

// The wheels roll at (1 / 0.25) x (v / 2) turns of their cycle, and the steered ones turn towards the next
// corner of the way by a tenth of what is left at each step, keeping their own pitch and roll.
TEST(wheels, roll_with_the_agents_speed_and_steer_towards_its_way) {
    graphics_options drawn;
    test_battle game(
        {.seats = {{"tr"}, {"us"}}, .offline = true, .equip = [&](vx::world& in) { in.provide(drawn); }});
    // Takes the first ground unit whose model has a steered wheel, so the test is not tied to one
    // kind.
    std::string kind;
    for (const auto& item : test_content().items.entries())
        if (item->kind == entry_kind::ground &&
            test_content().models.get(item->model)->find_part("steer0") >= 0) {
            kind = item->id;
            break;
        }
    ASSERT_FALSE(kind.empty());
    const std::string id = game.put(0, kind.c_str(), {game.flag(0) + vec3(0, 0, -20)});
    auto& unit = game.get<gunit_movement>(id);
    model_view& view = *unit.entry().view;
    const int wheel = view.part("steer0");
    game.run_for(1s);
    EXPECT_EQ(view.playback_speed("move"), 0);
    EXPECT_EQ(view.part_rotation(wheel), no_rotation);

    // Gives the wheel a pitch and a roll of its own, which steering has to leave alone while it
    // changes the yaw.
    view.set_part_rotation(wheel, euler(10, 0, 5));
    // The goal is 60 to the unit's right, so the first corner asks for a clear turn of the wheel,
    // and one short step is enough to see it.
    unit.MoveTo(unit.position() + unit.self().rotation() * axis::right * 60.f);
    game.run_for(0.02s);
    const vec3 angles = euler_angles(view.part_rotation(wheel));
    EXPECT_NEAR(angles.x, 10, 0.01f);
    EXPECT_NEAR(angles.z, 5, 0.01f);
    EXPECT_GT(angles.y, 0);
    ASSERT_TRUE(game.run_until([&] { return glm::length(unit.agent().velocity()) > 1; }, 5s));
    // At a speed of 3 the cycle plays at 4 x 3 / 2 = 6.
    EXPECT_FLOAT_EQ(view.playback_speed("move"), 4 * glm::length(unit.agent().velocity()) / 2);

    // An agent without speed steers nothing.
    unit.agent().speed = 0.05f;
    game.run_for(3s);
    EXPECT_NEAR(euler_angles(view.part_rotation(wheel)).y, 0, 0.5f);
}

TEST_F(ground_unit, in_debug_mode_logs_its_drive_to_a_free_point_and_its_arrival) {
    auto& tank = unit(put(0, "us_abram", 0, 0));
    std::vector<std::string> lines;
    log_stream stream;
    trackable listener;
    stream.on_line.subscribe(listener, [&](log_level, std::string_view line) { lines.emplace_back(line); });
    // Provided before the order, so that the lines of the start are caught as well.
    game[0].world.provide(stream);
    tank.debug_mode = true;
    tank.MoveTo(at(20, 0));
    ASSERT_TRUE(game.run_until([&] { return tank.hasArrived; }, 20s));
    // One more step, as the end of the monitoring is logged after the arrival.
    game.run_for(0.02s);
    using testing::Contains;
    using testing::StartsWith;
    // Whole lines, matched letter by letter, so their spelling has to stay as the unit logs it.
    for (const auto& line : {"complete path exists", "distination is ok and not obstactle", "3"})
        EXPECT_THAT(lines, Contains(line));
    for (const auto& start : {"move to:(", "start monitor (", "end monitor ("})
        EXPECT_THAT(lines, Contains(StartsWith(start)));
    EXPECT_THAT(lines, testing::Not(Contains("not in distination")));
}

TEST_F(ground_unit, whose_target_goes_before_it_is_in_range_drives_on_to_where_it_chased_it) {
    const auto tank = put(0, "us_abram", 0, 0), far = put(1, "us_abram", 0, 150);
    std::vector<std::string> lines;
    log_stream stream;
    trackable listener;
    stream.on_line.subscribe(listener, [&](log_level, std::string_view line) { lines.emplace_back(line); });
    game[0].world.provide(stream);
    attack(tank, far);
    game.run_for(2s);
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith("not my range and not my radar2 ")));
    // Destroyed on both copies while the tank is still out of range, so the chase loses its target
    // before a shot.
    for (int device : {0, 1})
        game[device].find(far)->myhealth->act_damage(1e4f, game.netid(0));
    game.run_for(2s);
    EXPECT_FALSE(unit(tank).attacking());
    EXPECT_THAT(lines, testing::Not(testing::Contains("move3")));
    // The destination stays where the target stood, and the tank finishes the drive there as a
    // plain move.
    EXPECT_LT(flat_distance(unit(tank).basedestination, at(0, 150)), 1);
    EXPECT_TRUE(game.run_until([&] { return unit(tank).hasArrived; }, 60s));
    EXPECT_LT(flat_distance(unit(tank).position(), at(0, 150)), 15);
}

} // namespace
} // namespace vx
