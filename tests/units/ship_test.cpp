#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/capture/capture_point.h"
#include "core/capture/oil_rig.h"
#include "core/map/battle_map.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/model_view.h"
#include "engine/graphics/shapes.h"
#include "support/battle.h"
#include "units/naval/navy_movement.h"
#include "units/naval/tanker_cycle.h"
#include "units/weapons/armament.h"

namespace vx {
namespace {

using enum tracker_mode;

// The first player has a yard, and a tanker off it.
struct harbour : test_battle {
    explicit harbour(float oil_mode = 2, seconds latency = 0.06s, float loss = 0, seconds cut = 0s,
                     seconds peer_lag = 0s)
        : test_battle({.latency = latency,
                       .loss = loss,
                       .cut_begins = 60s,
                       .cut = cut,
                       .peer_lag = peer_lag,
                       .adjust = [oil_mode](safeCalculator& settings) {
                           settings.set_chksum("sv_is_oil_mode", oil_mode, false);
                       }}) {}

    oil_rig& rig(int device = 0) {
        return *std::ranges::min((*this)[device].player->all_oil_rig, {},
                                 [&](auto* each) { return flat_distance(each->position(), dock.position); });
    }
    void give_rig_to(int slot) {
        for (int device : {0, 1})
            rig(device).get<capture_point>()->set_owner(
                {0, netid(slot), "team" + std::to_string(slot), netid(slot)});
    }
    tanker_cycle& cycle(int device = 0) { return get<tanker_cycle>(tanker, device); }
    bool reaches(tracker_mode step) {
        return run_until([&] { return cycle().mymode == step; }, 150s);
    }
    void load_until(float amount) {
        give_rig_to(0);
        ASSERT_TRUE(use_card(tanker, navy_movement::cycle_on_card));
        ASSERT_TRUE(reaches(load_oil));
        ASSERT_TRUE(run_until([&] { return cycle().tracker_oil_amount >= amount; }, 11s));
    }
    float from_rig() { return flat_distance(cycle().position(), rig().position()); }

    const pose dock = (*this)[0].player->map.definition().starts[0].docks[0];
    std::string yard = put(0, "ir_navy_item", dock);
    const std::string tanker = put(0, "ir_tanker", dock* pose{{0, 0, 20}});
};

TEST(tanker, captures_a_rig_loads_there_and_is_paid_once_though_its_own_state_comes_back_late) {
    harbour game(2, 1.5s);
    game.use_card(game.tanker, 0, game.rig().landing_str[0].point_landaing);
    ASSERT_TRUE(
        game.run_until([&] { return game.rig(1).get<capture_point>()->owner == game.netid(0); }, 90s));
    const int money = game[0].money(), peer_money = game[1].money();
    game.use_card(game.tanker, navy_movement::cycle_on_card);

    for (int trip = 1; trip <= 2; ++trip) {
        ASSERT_TRUE(game.reaches(must_go_to_base));
        EXPECT_EQ(game.cycle().tracker_oil_amount, 1000);
        EXPECT_LT(game.from_rig(), 26);
        ASSERT_TRUE(game.reaches(unload_oil));
        EXPECT_LT(flat_distance(game.cycle().position(), game.dock.position), 25);
        EXPECT_LT(flat_distance(game.cycle().position(), game.cycle(1).position()), 15);
        EXPECT_EQ(game.cycle(1).tracker_oil_amount, 1000);
        ASSERT_TRUE(game.reaches(must_go_near_oil));
        EXPECT_EQ(game[0].money(), money + 1000 * trip);
    }
    EXPECT_EQ(game[1].money(), peer_money);
}

// A copy that plays the match back credits the owner's record with no tanker's unloading.
TEST(tanker, unloads_into_nobodys_record_in_a_replay) {
    harbour game(2);
    game.load_until(100);
    ASSERT_TRUE(game.reaches(must_go_to_base));
    game[1].match.its_replay = true;
    const int money = game[0].money(), record = game[1].match.room.players[0].money;
    ASSERT_TRUE(game.reaches(must_go_near_oil));
    EXPECT_EQ(game[0].money(), money + 1000);
    EXPECT_EQ(game[1].match.room.players[0].money, record);
}

// Every copy pays a held rig itself and takes its owner's total too; a total beyond what the rigs held there
// can have paid is dropped.
TEST(oil_rig, its_owners_totals_reach_the_other_copy_and_a_forged_jump_does_not) {
    harbour game(2, 1.5s);
    logged_warnings peer_log(game[1].world);
    game.use_card(game.tanker, 0, game.rig().landing_str[0].point_landaing);
    ASSERT_TRUE(
        game.run_until([&] { return game.rig(1).get<capture_point>()->owner == game.netid(0); }, 90s));
    game.run_for(100s);

    const float earned = game[0].match.room.players[0].oil;
    EXPECT_GE(earned, 1000);
    EXPECT_NEAR(game[1].match.room.players[0].oil, earned, 20);
    EXPECT_THAT(peer_log.lines, testing::IsEmpty());

    game[1].player->set_data_pl_oil(game.netid(0), earned + 30000);
    EXPECT_NEAR(game[1].match.room.players[0].oil, earned, 20);
    EXPECT_FALSE(game[1].match.game_end);
    EXPECT_THAT(peer_log.lines, testing::ElementsAre(testing::HasSubstr("oil total")));
}

// An honest player's oil total and money never run ahead of what a peer counts by more than the lead that the
// peer allows, when positions and totals are lost and the server is cut off for a while; nothing honest is
// dropped. The figures say how far ahead they ran.
TEST(oil_rig, an_honest_total_and_purse_stay_within_a_peers_count_through_loss_and_a_cut) {
    struct network {
        float loss;
        seconds cut, peer_lag;
    };
    for (const auto& [loss, cut, peer_lag] : {network{0.05f, 15s, 1s}, network{0.2f, 30s, 3s}}) {
        harbour game(2, 0.3s, loss, cut, peer_lag);
        logged_warnings peer_log(game[1].world);
        const std::string& owner = game.netid(0);
        const auto& income = *test_content().items.find("ir_production_item");
        game.put(0, "ir_base_item", game.near_flag(0, 0, 30));
        for (const float x : {-20.f, -35.f})
            ASSERT_TRUE(game[0].player->send_placement(income, owner, game.near_flag(0, x, 10)));
        game.use_card(game.tanker, 0, game.rig().landing_str[0].point_landaing);

        pl_controller& peer = *game[1].player;
        float oil_ahead = 0;
        std::int64_t money_ahead = 0;
        for (int second = 0; second < 150; ++second) {
            game.run_for(1s);
            // Built while the server is away: paid on both copies once it is back.
            if (second == 70) {
                ASSERT_TRUE(game[0].player->send_placement(income, owner, game.near_flag(0, -50, 10)));
            }
            oil_ahead =
                std::max(oil_ahead, game[0].match.room.players[0].oil - peer.oil_earned.earned_by(owner));
            money_ahead = std::max(money_ahead, game[0].money() - peer.purses.counted(owner));
        }
        EXPECT_EQ(peer.all_captured_rig.empty() ? "" : game.rig(1).get<capture_point>()->owner, owner);
        EXPECT_GE(game[0].match.room.players[0].oil, 800);
        EXPECT_EQ(std::ranges::count(peer.all_objs.buildings_of(owner), &income, &strct_obj_base::item), 3)
            << "the placement during the cut";
        EXPECT_THAT(peer_log.lines, testing::IsEmpty());
        EXPECT_LT(oil_ahead, peer.oil_earned.lead(owner));
        EXPECT_LT(money_ahead, 3000);
        std::cout << fmt::format(
            "loss {} cut {} s, peers {} s behind: oil ahead of the peer's count by at most "
            "{} (lead {}), money by {}\n",
            loss, cut.count(), peer_lag.count(), oil_ahead, peer.oil_earned.lead(owner), money_ahead);
    }
}

// The first pass pays nothing; each later pass pays before it looks for the match's end.
TEST(oil_rig, a_held_rig_pays_from_its_second_pass_and_on_the_pass_that_finds_the_match_over) {
    harbour game;
    game.give_rig_to(0);
    const float& oil = game[0].match.room.players[0].oil;
    game.run_for(1.5s);
    EXPECT_EQ(oil, 0);
    game.run_for(1s);
    EXPECT_EQ(oil, capture_point::oil_each_second);
    game[0].match.game_end = true;
    game.run_for(1s);
    EXPECT_EQ(oil, 2 * capture_point::oil_each_second);
    game.run_for(3s);
    EXPECT_EQ(oil, 2 * capture_point::oil_each_second);
}

TEST(tanker, in_oil_mode_one_the_rig_serves_it_and_the_oil_is_counted_on_both_worlds) {
    harbour game(1);
    const int money = game[0].money();
    game.use_card(game.tanker, navy_movement::cycle_on_card);
    ASSERT_TRUE(game.reaches(unload_oil));
    game.run_for(15s);
    for (int device : {0, 1})
        EXPECT_EQ(game[device].match.room.players[0].oil, 1000);
    EXPECT_EQ(game[0].money(), money);
    // One tanker cannot have carried the goal home in the time it has sailed.
    game[1].player->set_data_pl_oil(game.netid(0), 30000);
    EXPECT_EQ(game[1].match.room.players[0].oil, 1000);
}

// A move order switches the cycle off at its next look: a sail under way fails but still moves the step on,
// and a slot that the tanker holds stays held.
TEST(tanker, a_move_order_ends_the_cycle_a_step_on_and_leaves_its_slot_held) {
    const struct {
        tracker_mode at, after;
        bool holds;
    } cases[] = {{must_go_near_oil, must_wait_landing, false}, {must_go_to_oil_landing, load_oil, true}};
    for (const auto& each : cases) {
        harbour game;
        game.give_rig_to(0);
        game.use_card(game.tanker, navy_movement::cycle_on_card);
        // Past its first look for a rig, and under way.
        game.run_for(3s);
        ASSERT_TRUE(game.reaches(each.at));
        game.run_for(0.1s);
        game.use_card(game.tanker, 0, game.dock.point({0, 0, 20}));
        game.run_for(5s);
        EXPECT_FALSE(game.cycle().auto_track_on());
        EXPECT_EQ(game.cycle().mymode, each.after);
        EXPECT_EQ(bool(game.rig().landing_str[0].tacker_landed), each.holds);
        EXPECT_EQ(game.cycle().tracker_oil_amount, 0);
    }
}

// Stopped while loading, it makes the step under way and is bound home; switched on, it unloads there, and
// the slot it still holds keeps it from that rig.
TEST(tanker, stopped_while_loading_it_takes_its_load_home_and_keeps_its_slot) {
    harbour game;
    game.load_until(300);
    game.use_card(game.tanker, 0, game.dock.point({0, 0, 20}));
    game.run_for(3s);
    EXPECT_FALSE(game.cycle().auto_track_on());
    EXPECT_EQ(game.cycle().mymode, must_go_to_base);
    const float load = game.cycle().tracker_oil_amount;
    EXPECT_GE(load, 400);
    const int money = game[0].money();

    ASSERT_TRUE(game.use_card(game.tanker, navy_movement::cycle_on_card));
    ASSERT_TRUE(game.reaches(must_go_near_oil));
    EXPECT_EQ(game[0].money(), money + load);
    EXPECT_TRUE(game.rig().landing_str[0].tacker_landed);
    game.run_for(20s);
    EXPECT_EQ(game.cycle().mymode, must_go_near_oil);
}

TEST(tanker, takes_a_part_load_home_when_the_rig_is_lost_and_waits_for_a_new_yard) {
    harbour game;
    game.put(0, "ir_base_item", game.near_flag(0));
    game.load_until(400);
    game.get<health>(game.yard).act_damage(1e5f, game.netid(1));
    game.give_rig_to(1);
    const int money = game[0].money();
    ASSERT_TRUE(game.reaches(must_go_to_base));
    EXPECT_FALSE(game.rig().landing_str[0].tacker_landed);
    const float load = game.cycle().tracker_oil_amount;
    EXPECT_LE(load, 500);

    game.run_for(5s);
    game.put(0, "ir_navy_item", game.dock);
    ASSERT_TRUE(game.reaches(must_go_near_oil));
    EXPECT_EQ(game[0].money(), money + load);
}

TEST(ship, a_warship_stops_to_fire_keeps_after_its_target_and_leaves_it_revealed) {
    harbour game;
    const auto frigate = game.put(1, "ir_alborz", {game.rig().landing_str[0].point_before_landaing});
    auto& ship = game.get<navy_movement>(frigate, 1);
    auto& victim = game.get<health>(game.tanker, 1);
    for (int device : {0, 1})
        game.get<health>(game.tanker, device).current_health = 1e4f;
    game.use_card(frigate, 1, {}, game.tanker);
    ASSERT_TRUE(game.run_until([&] { return ship.agent().stopped; }, 60s));
    game.run_for(6s);
    EXPECT_EQ(ship.agent().velocity(), vec3(0));
    // Four missiles of 40, and shells of 50.
    EXPECT_EQ(int(1e4f - victim.current_health) % 50, 160 % 50);
    EXPECT_GE(1e4f - victim.current_health, 210);
    EXPECT_TRUE(game.get<hidden>(frigate).visible());

    game.use_card(game.tanker, 0, game.rig().landing_str[1].point_before_landaing * 0.5f);
    EXPECT_TRUE(game.run_until([&] { return !ship.agent().stopped; }, 90s));
    game.use_card(frigate, 0, ship.position());
    game.run_for(1s);
    EXPECT_FALSE(ship.attacking());
}

// A warship hands its ordered target to its guns at the cycles of its attack loop, once a second; its radar,
// which sees nothing that far, hands them nothing. So a reload of 2.5 s fires every third second.
TEST(ship, feeds_a_target_beyond_its_radar_only_at_the_cycles_of_its_attack) {
    harbour game;
    for (int device : {0, 1}) {
        game[device].settings.set_chksum("ir_alborz_radar_range", 5.f, false);
        game[device].settings.set_chksum("ir_alborz_canon_reload_time", 2.5f, false);
    }
    const auto frigate = game.put(1, "ir_alborz", {game.rig().landing_str[0].point_before_landaing});
    for (int device : {0, 1}) {
        game.get<navy_movement>(frigate, device).arms()->keep_only("ir_alborz_canon");
        game.get<health>(frigate, device).current_health =
            game.get<health>(game.tanker, device).current_health = 1e4f;
    }
    auto& victim = game.get<health>(game.tanker, 1);
    game.use_card(frigate, 1, {}, game.tanker);
    ASSERT_TRUE(game.run_until([&] { return victim.current_health < 1e4f; }, 90s));
    const float before = victim.current_health;
    game.run_for(28.5s);
    EXPECT_EQ(int(before - victim.current_health) / 50, 9);
}

// A sunk ship's hull goes 5 down and 30 degrees bow up by one step's length at each frame: 150 frames,
// however many steps each frame holds.
TEST(ship, a_sunk_hull_goes_down_over_150_frames_whatever_the_frame_rate) {
    graphics_options drawn;
    test_battle game(
        {.seats = {{"ir"}, {"us"}}, .offline = true, .equip = [&](vx::world& in) { in.provide(drawn); }});
    const oil_rig& rig = *game[0].player->all_oil_rig.front();
    const auto frigate = game.put(0, "ir_alborz", {rig.landing_str[0].point_before_landaing});
    game.run_for(1s);
    const handle<object> hull = game.get<navy_movement>(frigate).entry().view->self();
    const float afloat = hull->position().y;
    game.get<health>(frigate).act_damage(1e5f, game.netid(1));
    int frames = 0;
    for (; hull && frames < 200; ++frames) {
        if (frames == 75) {
            EXPECT_NEAR(hull->position().y, afloat - 2.5f, 0.1f);
        }
        game[0].world.advance(0.06f);
    }
    EXPECT_EQ(frames, 150);
}

// Under its health bar a ship shows one full panel for each kind of weapon that it carries, and a tanker its
// oil gauge.
TEST(ship, shows_a_panel_for_each_kind_of_its_weapons) {
    graphics_options drawn;
    test_battle game(
        {.seats = {{"ir"}, {"eu"}}, .offline = true, .equip = [&](vx::world& in) { in.provide(drawn); }});
    const vec3 sea = game[0].player->all_oil_rig.front()->landing_str[0].point_before_landaing;
    const auto bars = [&] {
        std::size_t count = 0;
        game[0].world.each<bar_view>([&](bar_view&) { ++count; });
        return count;
    };
    const struct {
        const char* kind;
        std::size_t panels;
    } cases[] = {{"ir_alborz", 3}, {"eu_dread", 2}, {"ir_tanker", 1}};
    for (const auto& each : cases) {
        const std::size_t before = bars();
        const auto ship = game.put(0, each.kind, {sea});
        game.get<health>(ship).show_healthbar();
        game.run_for(0.1s);
        EXPECT_EQ(bars() - before, each.panels + 1) << each.kind;
        game[0].player->dest_all();
        game.run_for(0.1s);
    }
}

} // namespace
} // namespace vx
