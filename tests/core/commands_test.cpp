/*
 * Runs whole battles in which each player has its own copy of the game, sends placements, cards,
 * sales, transfers and captures through them, and compares what the copies hold afterwards. A
 * command either leaves through its owner's controller and takes effect once run_for has let it
 * come back, or is handed straight to another copy as if a peer had sent it. In the second case
 * the receiving copy judges it by the rules, and a refusal shows as a logged warning. Objects made
 * with put stand finished and cost nothing, which lets a test set its scene without touching the
 * money that it measures. Ids such as pl0-0 count up per player, so the order in which a test
 * creates things decides the names that it looks for.
 */
#include "core/capture/capture_point.h"
#include "core/cards/card_holder.h"
#include "core/map/battle_map.h"
#include "core/objects/construct.h"
#include "core/objects/skin_mngr.h"
#include "core/objects/spawn.h"
#include "core/player/build_rules.h"
#include "core/player/wallet.h"
#include "engine/graphics/model_view.h"
#include "support/battle.h"

namespace vx {
namespace {

// The result is dereferenced unchecked, so the id must exist in the test content.
const catalogue_entry& item(const char* id) {
    return *test_content().items.find(id);
}

TEST(placement, is_paid_once_and_rises_on_every_copy) {
    test_battle game({.with_replay = true});
    const build_rules rules(*game[0].player, game.netid(0));
    ASSERT_TRUE(game[0].player->send_placement(item("ir_base_item"), game.netid(0), game.near_flag(0, 12)));
    game.run_for(0.2s);
    // The base costs 2500, and 10000 - 2500 = 7500 shows that it was taken once although every
    // copy raises the building.
    EXPECT_EQ(game[0].money(), 7500);
    EXPECT_EQ(game[1].money(), 10000);
    // The base is refused because a player may have one of it, the production building because the
    // base that it needs is still rising.
    EXPECT_FALSE(rules.chk_can_build(item("ir_base_item")));
    EXPECT_FALSE(rules.chk_can_build(item("ir_production_item")));

    // The 0.2 s above have already run, so a full build time from here ends safely after the
    // building is finished on every copy.
    game.run_for(seconds(item("ir_base_item").build_time));
    for (const auto& copy : game.devices)
        EXPECT_TRUE(copy->find("pl0-0")->built());
    EXPECT_TRUE(rules.chk_can_build(item("ir_production_item")));
    EXPECT_FALSE(rules.chk_can_build(item("ir_airport_item")));
}

TEST(placement, one_that_its_owner_refuses_costs_nothing_and_leaves_every_copy) {
    test_battle game;
    game.put(0, "ir_base_item", game.near_flag(0));
    // The first is a second base where one is allowed, the second stands 2 from the base and so
    // overlaps it. Both are sent without looking at the result, because the verdict falls when
    // they come back.
    game[0].player->send_placement(item("ir_base_item"), game.netid(0), game.near_flag(0, 30));
    game[0].player->send_placement(item("ir_production_item"), game.netid(0), game.near_flag(0, 2));
    game.run_for(1s);
    EXPECT_EQ(game[0].money(), 10000);
    for (const auto& copy : game.devices)
        EXPECT_EQ(copy->player->all_objs.buildings().size(), 1u);
    // The base that was put and the two refused placements make three.
    EXPECT_EQ(game[0].match.room.players[0].building_created, 3) << "a refused placement still counts";
}

TEST(money, is_tested_against_the_amount_as_it_stands_and_has_no_lower_bound) {
    wallet purse;
    purse.add_safe_money(300);
    EXPECT_TRUE(purse.chk_have_money_safe(300));
    // Exactly enough is enough: 300 covers 300 but not 300.5. Taking 500 from it then gives -200
    // instead of stopping at 0, so a caller that wants a limit must ask first.
    EXPECT_FALSE(purse.chk_have_money_safe(300.5f));
    purse.reduce_money_safe(500);
    EXPECT_EQ(purse.get_safe_money(), -200);
}

// The money is judged on the owner's copy when the placement comes back, not before it is sent.
TEST(placement, one_sent_short_of_money_is_refused_when_it_comes_back) {
    test_battle game;
    // Taking the balance less 100 leaves 100 whatever the starting money is, far below the 2500
    // that the base costs.
    game[0].player->money.reduce_money_safe(game[0].money() - 100);
    EXPECT_TRUE(game[0].player->send_placement(item("ir_base_item"), game.netid(0), game.near_flag(0, 12)));
    game.run_for(1.5s);
    EXPECT_EQ(game[0].money(), 100);
    for (const auto& copy : game.devices)
        EXPECT_TRUE(copy->player->all_objs.buildings().empty());
}

TEST(placement, a_malformed_one_is_dropped_unpaid) {
    test_battle game;
    const auto taken = game.put(0, "ir_base_item", game.near_flag(0));
    // Each function spoils one field of a fresh placement, so one bad value alone must be enough
    // for a refusal. NAN has its own case because every ordered comparison with it is false, which
    // lets it slip past a test written as "too far".
    const std::function<void(buiding_strc&)> spoilers[] = {
        [](auto& bad) { bad.nm_country = 9; },   [](auto& bad) { bad.nm_item = -1; },
        [](auto& bad) { bad.cost = -500; },      [](auto& bad) { bad.pos.x = NAN; },
        [&](auto& bad) { bad.uniq_id = taken; }, [](auto& bad) { bad.player_netid = "stranger"; },
    };
    for (const auto& spoil : spoilers) {
        buiding_strc bad{game.netid(0), "pl0-9", "team0", 0, 100, game.near_flag(0, 30).position, {}, 0, 1};
        spoil(bad);
        game[0].player->spawn_build_item(bad);
    }
    // The one object left is the base put at the start. The spoiled placements share the id pl0-9,
    // which does no harm as long as none of them is built.
    EXPECT_EQ(game[0].player->all_objs.all().size(), 1u);
    EXPECT_EQ(game[0].money(), 10000);
}

TEST(placement, needs_free_ground_near_the_flag_or_a_builder_at_an_outpost) {
    test_battle game({.battle_mode = map_kind::ground});
    const build_rules rules(*game[0].player, game.netid(0));
    const auto& oil = item("ir_production_item");
    const vec3 ahead = direction_of(game.flag(1) - game.flag(0));
    // The edge of the own flag's area lies between these two distances, 70 and 80, for this
    // building in this kind of battle.
    EXPECT_TRUE(rules.check_near_flag(oil, {game.flag(0) + ahead * 70.f}));
    EXPECT_FALSE(rules.check_near_flag(oil, {game.flag(0) + ahead * 80.f}));

    // A building of the other player blocks the spot just as an own one would.
    const auto blocker = game.put(1, "us_base_item", {game.flag(0) + ahead * 70.f});
    EXPECT_FALSE(rules.check_near_flag(oil, {game.flag(0) + ahead * 70.f}));
    game.get<health>(blocker).act_dead(game.netid(0));
    // The dead building has to leave the world before its ground counts as free, so a little time
    // must pass before the rules are asked again.
    game.run_for(0.1s);
    EXPECT_TRUE(rules.check_near_flag(oil, {game.flag(0) + ahead * 70.f}));

    // The navy yard and the production building are tested on the same two kinds of ground in
    // turn: the dock takes the yard alone, and the land by the flag refuses it.
    const pose dock = rules.nearest_dock(game.flag(0));
    EXPECT_TRUE(rules.check_near_flag(item("ir_navy_item"), dock));
    EXPECT_FALSE(rules.check_near_flag(oil, dock));
    EXPECT_FALSE(rules.check_near_flag(item("ir_navy_item"), game.near_flag(0)));

    EXPECT_FALSE(rules.check_near_flag(oil, game.near_flag(0, 3))) << "over the flagpole";
    EXPECT_FALSE(rules.check_near_flag(oil, game.near_flag(1, -12)));
    // Flag 1 belongs to the other player, and the spot refused just above opens once a
    // construction vehicle stands near. The builder part is added on copy 0, whose rules are being
    // asked.
    game[0].find(game.put(0, "ir_benz", game.near_flag(1, 15)))->self().add<tractor_builder>("ir_benz");
    EXPECT_TRUE(rules.check_near_flag(oil, game.near_flag(1, -12)));
}

// Below the radius of the own flag; up to it round a flag that a builder covers, one building at a time.
TEST(placement, a_builder_opens_a_flags_area_while_it_lives_and_nothing_of_its_owner_is_rising_there) {
    const auto& oil = item("ir_production_item");
    // The vehicle belongs to the given slot, but its builder part is added on copy 0 in either
    // case, since the rules under test read that copy. The id is returned so that a case can kill
    // the vehicle.
    const auto builder = [](test_battle& game, int slot, const pose& at) {
        const auto id = game.put(slot, "ir_benz", at);
        game[0].find(id)->self().add<tractor_builder>("ir_benz");
        return id;
    };
    {
        test_battle game({.battle_mode = map_kind::ground});
        const build_rules rules(*game[0].player, game.netid(0));
        // Placed exactly at the limit to tell "less than" from "at most": the own flag refuses
        // this distance and a builder accepts it.
        const pose edge = game.near_flag(0, 0, rules.distance(oil));
        EXPECT_FALSE(rules.check_near_flag(oil, edge)) << "exactly the radius from the own flag";
        builder(game, 0, game.near_flag(0, 8, rules.distance(oil)));
        EXPECT_TRUE(rules.check_near_flag(oil, edge)) << "a builder there opens it up to the radius";
    }
    enum class rising { nothing, unfinished, finished };
    // Owner is the slot of the vehicle, own the state of a building of player 0 near the same
    // flag, and opens the expected verdict. One condition at a time departs from the first case: a
    // finished building changes nothing, while an unfinished one, a dead vehicle or another
    // player's vehicle closes the area.
    const struct {
        int owner;
        bool dies;
        rising own;
        bool opens;
    } cases[] = {
        {0, false, rising::nothing, true},     {0, false, rising::finished, true},
        {0, false, rising::unfinished, false}, {0, true, rising::nothing, false},
        {1, false, rising::nothing, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.owner << each.dies << int(each.own));
        test_battle game({.battle_mode = map_kind::ground});
        const build_rules rules(*game[0].player, game.netid(0));
        // The vehicle comes before the building because the unfinished one is a real placement at
        // the far flag, where the ground has to be opened first.
        const auto vehicle = builder(game, each.owner, game.near_flag(1, 15));
        if (each.own == rising::finished)
            game.put(0, "ir_anti_air_item", game.near_flag(1, -30, 20));
        // Sent as a command instead of put, because put would give a finished building and this
        // case needs one that is still rising.
        if (each.own == rising::unfinished)
            game[0].player->send_placement(item("ir_anti_air_item"), game.netid(0),
                                           game.near_flag(1, -30, 20));
        if (each.dies)
            game.get<health>(vehicle).act_dead(game.netid(1));
        // Long enough for the placement to come back and stand and for a killed vehicle to be
        // gone, and short enough that the building is not finished.
        game.run_for(1s);
        EXPECT_EQ(rules.check_near_flag(oil, game.near_flag(1, -12)), each.opens);
    }
}

// The vehicles are searched for at most every two seconds of game time, and only by this test.
TEST(placement, finds_construction_vehicles_again_only_two_seconds_after_it_last_looked) {
    test_battle game({.battle_mode = map_kind::ground});
    const auto& oil = item("ir_production_item");
    // Declared before the rules that point to it, so it outlives them. Its list is how the test
    // sees whether a search took place.
    tractor_cache vehicles;
    build_rules rules(*game[0].player, game.netid(0));
    rules.cache = &vehicles;
    const pose outpost = game.near_flag(1, -12);
    // A benz is a construction vehicle.
    const auto builder = [&] { game.put(0, "ir_benz", game.near_flag(1, 15)); };
    builder();
    EXPECT_TRUE(rules.check_near_flag(oil, outpost));
    ASSERT_EQ(vehicles.cachedTractors.size(), 1u);
    builder();
    game.run_for(1.5s);
    // 1.5 s after the first search, so the old list answers. This call must not restart the wait
    // either, or the next one would still find a single vehicle.
    EXPECT_TRUE(rules.check_near_flag(oil, outpost));
    EXPECT_EQ(vehicles.cachedTractors.size(), 1u) << "a vehicle made since is not yet known";
    // 1.5 + 0.6 = 2.1 s since the search, just past the two seconds.
    game.run_for(0.6s);
    EXPECT_TRUE(rules.check_near_flag(oil, outpost));
    EXPECT_EQ(vehicles.cachedTractors.size(), 2u);
}

TEST(placement, measures_in_three_dimensions_and_logs_its_tests_when_asked) {
    test_battle game({.battle_mode = map_kind::ground});
    build_rules rules(*game[0].player, game.netid(0));
    const auto& oil = item("ir_production_item");
    const float radius = rules.distance(oil);
    // Inside the radius on the ground, and beyond it once raised.
    const vec3 ahead = direction_of(game.flag(1) - game.flag(0));
    // Height has to count for the second check to fail. With a radius of 75 the spot is 73 away
    // along the ground, and 20 up makes it about 75.7. The raise is enough for any radius below
    // 101.
    const vec3 ground = game.flag(0) + ahead * (radius - 2);
    EXPECT_TRUE(rules.check_near_flag(oil, {ground}));
    EXPECT_FALSE(rules.check_near_flag(oil, {ground + vec3(0, 20, 0)}));

    std::vector<std::string> logged;
    game.put(0, "ir_benz", game.near_flag(1, 15));
    log_stream stream;
    const trackable listener;
    // The line arrives as a view, so it is stored as a string of its own that can be read after
    // the call.
    stream.on_line.subscribe(listener, [&](log_level, std::string_view line) { logged.emplace_back(line); });
    game[0].player->world().provide(stream);
    rules.check_near_flag(oil, game.near_flag(1, -12));
    // The stream is in place already, so silence here comes from debug_mode being off and not from
    // a missing listener.
    EXPECT_TRUE(logged.empty());
    rules.debug_mode = true;
    rules.check_near_flag(oil, game.near_flag(1, -12));
    // The game is declared before the stream and outlives it, so the stream is taken out of the
    // world before it goes out of scope.
    game[0].player->world().withdraw<log_stream>();
    // The texts are compared letter for letter and in order, run-together words included;
    // rewording or reordering a log line breaks this test.
    EXPECT_THAT(logged, testing::ElementsAre("InFlags: 1", "dist <distance and cursur not nearfalse",
                                             "chk_near_flag_and_tractor_postrue", "chk_cursor_not neartrue"));
}

TEST(placement, takes_its_radii_from_the_entry_as_the_battle_kind_sets_them) {
    struct row {
        int mode;
        float build_distance, zone_build_distance, distance, zonedistance;
    };
    // In a classic battle 90 and 90.5 both become 75 and a zone of 60 becomes 45, while 1000 and
    // 70 stay as they are. The ground kind keeps its 100 and 50, and the new ground kind keeps 90
    // but lifts a zone of 50 to 60.
    const row rows[] = {
        {map_kind::classic, 90, 60, 75, 45},    {map_kind::classic, 90.5f, 60, 75, 45},
        {map_kind::ground, 100, 50, 100, 50},   {map_kind::classic, 1000, 70, 1000, 70},
        {map_kind::new_ground, 90, 50, 90, 60},
    };
    for (const auto& each : rows) {
        test_battle game({.battle_mode = each.mode});
        const build_rules rules(*game[0].player, game.netid(0));
        // A copy of the entry, because the catalogue is shared with the other tests and must keep
        // its own distances.
        catalogue_entry entry = item("ir_production_item");
        entry.build_distance = each.build_distance;
        entry.zone_build_distance = each.zone_build_distance;
        EXPECT_EQ(rules.distance(entry), each.distance) << each.build_distance;
        EXPECT_EQ(rules.zonedistance(entry), each.zonedistance) << each.build_distance;
    }
}

TEST(placement, a_navy_yard_is_the_one_prerequisite_that_need_not_be_finished) {
    for (const auto& [id, unlocks] : {std::pair{"ru_navy_item", true}, {"ru_airport_item", false}}) {
        test_battle game("ru");
        const build_rules rules(*game[0].player, game.netid(0));
        // The loop below raises x by 20 before each use, so the three buildings stand at -40, -20
        // and 0 and do not overlap.
        float x = -60;
        for (const char* standing : {"ru_base_item", "ru_production_item", "ru_anti_air_item"})
            game.put(0, standing, game.near_flag(0, x += 20, -30));
        game[0].player->send_placement(item(id), game.netid(0), rules.nearest_dock(game.flag(0)));
        game.run_for(1s);
        // One second after it was sent the navy yard is still rising, yet it already counts for
        // the information building.
        EXPECT_EQ(rules.chk_can_build(item("ru_information_item")), unlocks) << id;
    }
}

// What a peer's game sends as its player's placement, put straight into another copy.
buiding_strc placement_of(test_battle& game, int slot, const catalogue_entry& entry, const pose& at,
                          std::string id) {
    // No cost is filled in, so the copy that receives this has to take the price from its own
    // catalogue. Slots other than 0 fall in team1, which fits a battle of two.
    return {.player_netid = game.netid(slot),
            .uniq_id = std::move(id),
            .team_tag = slot == 0 ? "team0" : "team1",
            .pos = at.position,
            .nm_country = entry.faction,
            .nm_item = entry.nm_item};
}

// A cheat's game sends what its build bar would never let through; every other copy applies the rules.
TEST(placement, a_peer_builds_only_what_its_player_may_where_it_may) {
    test_battle game;
    game.put(0, "ir_base_item", game.near_flag(0, 0, -25));
    const auto enemys = game.put(1, "us_base_item", game.near_flag(1, 0, 25));
    // Read from copy 1, the copy that judges the rows below.
    const pose on_enemys = {game[1].find(enemys)->position()};
    // A null refusal marks a placement that must be built. It comes last because it stays
    // standing: two earlier rows aim at the same spot and would then be refused for overlapping
    // it, not for the reason they test.
    const struct {
        const char* id;
        pose at;
        const char* refusal;
    } rows[] = {
        {"ir_production_item", game.near_flag(1, 25, -20), "stands where its owner may not build"},
        {"ir_production_item", game.near_flag(0, 0, 3), "stands where its owner may not build"},
        {"ir_production_item", on_enemys, "overlaps a building"},
        {"ir_base_item", game.near_flag(0, 30), "would be a second of what it may have one of"},
        {"ir_airport_item", game.near_flag(0, 30, 20), "lacks a building that it needs first"},
        {"us_production_item", game.near_flag(0, 30), "is not on its faction's build list"},
        {"ir_production_item", game.near_flag(0, 30), nullptr},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.id << " " << (row.refusal ? row.refusal : "lawful"));
        // Made anew for each row, so that its lines hold what this one placement caused and
        // nothing from the row before.
        logged_warnings peer(game[1].world);
        const auto counted = game[1].player->purses.counted(game.netid(0));
        // Each row has its own id, pl0-20 to pl0-26, so finding it afterwards cannot mean a
        // building of another row.
        const auto placed = placement_of(game, 0, item(row.id), row.at, "pl0-" + std::to_string(20 + n++));
        game[1].player->spawn_build_item(placed);
        EXPECT_EQ(game[1].find(placed.uniq_id) != nullptr, !row.refusal);
        if (row.refusal) {
            EXPECT_THAT(peer.lines, testing::ElementsAre(testing::HasSubstr(row.refusal)));
            EXPECT_EQ(game[1].player->purses.counted(game.netid(0)), counted) << "a refusal costs nothing";
        }
    }
}

// A peer's game judged its placement a moment before this copy hears it, and this copy may still be raising
// what it needed, or have lost it since; what is going gives way.
TEST(placement, what_a_peer_may_have_counted_on_a_moment_ago_still_counts) {
    test_battle game;
    pl_controller& peer = *game[1].player;
    const auto& oil = item("ir_production_item");
    peer.spawn_build_item(placement_of(game, 0, item("ir_base_item"), game.near_flag(0, 0, -25), "pl0-20"));
    peer.spawn_build_item(placement_of(game, 0, oil, game.near_flag(0, 30), "pl0-21"));
    // Without this the next check would prove nothing, as a finished base would satisfy the need
    // in any case.
    ASSERT_FALSE(game[1].find("pl0-20")->built());
    EXPECT_NE(game[1].find("pl0-21"), nullptr) << "still rising here";

    // The base dies on copy 1, and the two later placements show how long it still counts there:
    // 25 s later it does, 35 s later it does not. Each one uses a new spot, so the lost base alone
    // decides.
    game.get<health>("pl0-20", 1).act_dead(game.netid(1));
    game.run_for(25s);
    peer.spawn_build_item(placement_of(game, 0, oil, game.near_flag(0, -30), "pl0-22"));
    EXPECT_NE(game[1].find("pl0-22"), nullptr) << "lost 25 s ago";
    game.run_for(10s);
    peer.spawn_build_item(placement_of(game, 0, oil, game.near_flag(0, -30, 20), "pl0-23"));
    EXPECT_EQ(game[1].find("pl0-23"), nullptr) << "lost 35 s ago";
}

// Whose sale has begun, or whose loss waits for its owner's word, stands in nobody's way: the owner's game
// refuses a placement that the building there still blocks, and tells every copy.
TEST(placement, what_is_going_stands_in_no_peers_way) {
    test_battle game;
    pl_controller& peer = *game[1].player;
    const auto& oil = item("ir_production_item");
    game.put(0, "ir_base_item", game.near_flag(0, 0, -25));
    const auto sold = game.put(1, "us_production_item", game.near_flag(0, 0, 40));
    const auto spent = game.put(0, "ir_production_item", game.near_flag(0, -40, 40));
    // The sale and the deadly damage are both applied on copy 1 only. On the owners' copies the
    // buildings still stand whole, which is the disagreement this test is about.
    game.get<construct>(sold, 1).start_sell();
    game.get<health>(spent, 1).act_damage(1e6f, game.netid(1));
    // The building must be spent and still present here; its position is read from this copy in
    // the next line.
    ASSERT_TRUE(game.get<health>(spent, 1).spent_here());
    peer.spawn_build_item(placement_of(game, 0, oil, {game[1].find(spent)->position()}, "pl0-24"));
    peer.spawn_build_item(placement_of(game, 0, oil, {game[1].find(sold)->position()}, "pl0-25"));
    EXPECT_NE(game[1].find("pl0-24"), nullptr);
    EXPECT_NE(game[1].find("pl0-25"), nullptr);
}

// A peer's card is tested again with the distances and targets that its owner's card panel uses.
TEST(peer_card, goes_only_as_far_and_at_what_its_owners_panel_allows) {
    test_battle game;
    const auto info = game.put(0, "ir_information_item", game.near_flag(0, 20));
    const auto own = game.put(0, "ir_base_item", game.near_flag(0, -20));
    const auto enemys = game.put(1, "us_base_item", game.near_flag(1, 0, 25));
    const auto gone = game.put(1, "us_production_item", game.near_flag(1, 25));
    // Destroyed on copy 1 alone, so that a card can aim at something that this copy has already
    // lost.
    game[1].find(gone)->self().destroy();
    game.run_for(0.1s);
    // The cards are found by their flags instead of by fixed numbers, so a change in the order of
    // the building's card row does not break the test. The first match of each kind is kept, and
    // -1 means none was found.
    int spy = -1, move_base = -1;
    for (const card_face& face : game.get<card_holder>(info, 1).card_row()) {
        if (face.card.must_select_enemy && !face.card.is_find_production && spy < 0)
            spy = face.nmcard;
        if (face.card.distance_flag > 0 && move_base < 0)
            move_base = face.nmcard;
    }
    ASSERT_GE(spy, 0);
    ASSERT_GE(move_base, 0);
    // The spy card needs an enemy target, so an own building and an empty id are refused. The
    // moving card is tested for reach: a spot about 57 from the flag passes and one 200 away does
    // not.
    const struct {
        int nm_card;
        vec3 target_pos;
        std::string target;
        const char* refusal;
    } rows[] = {
        {spy, game.flag(1), enemys, nullptr},
        {spy, game.flag(0), own, "is aimed at what it may not be"},
        {spy, game.flag(1), "", "is aimed at what it may not be"},
        {spy, game.flag(1), gone, nullptr}, // gone here, and perhaps not on its owner's copy
        {spy, game.flag(1), "pl1-99", "is aimed at what it may not be"}, // never stood here
        {move_base, game.near_flag(0, 40, 40).position, "", nullptr},
        {move_base, game.near_flag(0, 200).position, "", "reaches further than it may"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.nm_card << " at " << row.target);
        logged_warnings peer(game[1].world);
        game[1].player->set_data_card({.owner = game.netid(0),
                                       .team_tag = "team0",
                                       .uid_base = info,
                                       .uid_target = row.target,
                                       .nm_card = row.nm_card,
                                       .target_pos = row.target_pos});
        if (row.refusal)
            EXPECT_THAT(peer.lines, testing::ElementsAre(testing::HasSubstr(row.refusal)));
        else
            EXPECT_THAT(peer.lines, testing::Each(testing::Not(testing::HasSubstr("'s card"))));
    }
}

// A card holder whose row is one card of each kind of test, and that takes down what reaches it.
struct test_cards final : card_holder {
    static std::vector<card_definition> kinds() {
        // The place in this list is the card number that the test rows use, so a new kind belongs
        // at the end. Nine are made up front, and each then sets only the flags of the test that
        // it stands for.
        std::vector<card_definition> cards(9);
        cards[0].cant_select_ground = cards[0].can_select_sea = true; // a ship's move
        cards[1].is_selector = true;                                  // a strike
        cards[2].is_selector = cards[2].must_select_enemy = cards[2].is_selector_building =
            cards[2].is_find_production = true;
        cards[3].is_selector = cards[3].is_find_anti_air = true;
        cards[4].is_selector = cards[4].is_selector_building = cards[4].must_not_repairing =
            cards[4].cant_select_enemy = true;
        cards[5].must_valid_pos = cards[5].is_distance_flag = true;
        cards[5].distance_flag = 75;
        cards[5].size_action = 7;
        cards[6].is_selector = cards[6].cant_select_owner_navy = true; // a cruise missile
        cards[7].is_selector = cards[7].must_select_navy = true;
        cards[8].is_selector = cards[8].must_select_random_point = true; // a barrage
        cards[8].nm_random_point = 3;
        cards[8].circle_random_point = 10;
        return cards;
    }
    std::vector<card_face> card_row() override {
        std::vector<card_face> row;
        // The number is read from the row's size before the card is added, so it runs from 0 to 8
        // and matches the place in kinds.
        for (const card_definition& card : kinds())
            row.push_back({.card = card, .mybase = this, .nmcard = int(row.size())});
        return row;
    }
    // Records the number and does nothing else, so a card that passes leaves the scene unchanged
    // for the next row.
    void recivedata(const strct_card& card) override { taken.push_back(card.nm_card); }
    std::vector<int> taken;
};

// Puts the same holder, under the same id, on every copy directly, without a command. The id is
// fixed, so a battle can have one such holder, and no pl0 number is used up by it.
std::string put_test_cards(test_battle& game, vec3 at) {
    for (auto& copy : game.devices)
        spawn_body(*copy->player, test_content().models.get("us_abram"), 100,
                   {"cards", game.netid(0), "team0", unit_type::ground_unit}, {at})
            .self()
            .add<test_cards>();
    game.run_for(0.1s);
    return "cards";
}

// Every copy runs a card's whole chain again on the command that it hears: the surface under the spot, what
// is picked there, whether the spot is free and whether the building needs a repair. Each refused card here
// stands on this copy when its test is taken out.
TEST(peer_card, is_dropped_where_its_owners_panel_would_not_have_sent_it) {
    test_battle game;
    const vec3 land = game.flag(0) + vec3(40, 0, 40), sea{0, 0, 0};
    const auto holder = put_test_cards(game, game.flag(0) + vec3(0, 0, 10));
    const auto own_base = game.put(0, "ir_base_item", game.near_flag(0, -20));
    const auto damaged = game.put(0, "ir_production_item", game.near_flag(0, 25, -25));
    const auto mending = game.put(0, "ir_information_item", game.near_flag(0, -25, -25));
    const auto just_hit = game.put(0, "ir_production_item", game.near_flag(0, 25, 25));
    const auto own_anti_air = game.put(0, "ir_anti_air_item", game.near_flag(0, -30, 25));
    const auto enemy_base = game.put(1, "us_base_item", game.near_flag(1, 0, 25));
    const auto enemy_income = game.put(1, "us_production_item", game.near_flag(1, 25));
    const auto enemy_anti_air = game.put(1, "us_anti_air_item", game.near_flag(1, -25));
    const auto enemy_ship = game.put(1, "us_airplanenavy", {sea});
    health& peer_damaged = game.get<health>(damaged, 1);
    // Damaged and mending are both set to half health on copy 1; what separates them is the repair
    // already begun on mending, which makes a further repair card pointless.
    peer_damaged.current_health = peer_damaged.max_health / 2;
    health& peer_mending = game.get<health>(mending, 1);
    peer_mending.current_health = peer_mending.max_health / 2;
    peer_mending.start_tractor_increase_health(false);
    // The hit on just_hit has to come after this wait. It is back at full health when its card
    // arrives, and is accepted only because the hit is so recent.
    game.run_for(31s);
    // Hit here a moment ago and healed since: the owner's copy may still see it damaged.
    game.get<health>(just_hit, 1).act_damage(1, game.netid(1));
    game.get<health>(just_hit, 1).current_health = game.get<health>(just_hit, 1).max_health;
    const auto at = [&](const std::string& id) { return game[1].find(id)->position(); };
    // Gone here, and perhaps not yet on the owner's copy.
    const auto gone_income = game.put(1, "us_production_item", game.near_flag(1, -25, 25));
    // Taken before the building is destroyed: afterwards find gives null on this copy, and the
    // helper would dereference it.
    const vec3 gone_at = at(gone_income);
    game[1].find(gone_income)->self().destroy();
    game.run_for(100ms);
    ASSERT_EQ(game[1].find(gone_income), nullptr);
    const std::string never_stood = "pl1-9999";
    // A card that makes something reserves its id, and a card aimed at the new object may come before it.
    const std::string coming = "pl0-77";
    // Has to run before the table. It makes pl0-77 known as an object to come, which is why a
    // strike at sea aimed at it passes there while the same strike at pl1-9999 is refused.
    game[1].player->set_data_card({.owner = game.netid(0),
                                   .team_tag = "team0",
                                   .uid_base = holder,
                                   .created_uid = coming,
                                   .nm_card = 0,
                                   .target_pos = sea});

    // A row gives the card, its spot, the target that it names and the expected refusal, with null
    // for a card that must pass. Most come in pairs that differ in one thing: card 1 fails on the
    // empty sea but passes when it names the ship there, and card 4 takes the damaged building but
    // not the whole one or the one already being mended.
    const struct {
        int nm_card;
        vec3 target_pos;
        std::string target;
        const char* refusal;
        // Sent with the flag of an aircraft card's return button, which this card has not.
        bool returntoairport = false;
    } rows[] = {
        {0, sea, "", nullptr},
        {0, land, "", "falls on land"},
        {1, land, "", nullptr},
        {1, sea, "", "falls on the sea"},
        {1, sea, enemy_ship, nullptr},
        {2, at(enemy_income), enemy_income, nullptr},
        {2, at(enemy_base), enemy_base, "is aimed at what it may not be"},
        {3, at(own_anti_air), own_anti_air, nullptr},
        {3, at(enemy_anti_air), enemy_anti_air, "is aimed at what it may not be"},
        {4, at(damaged), damaged, nullptr},
        {4, at(just_hit), just_hit, nullptr},
        {4, at(own_base), own_base, "wants no repair"},
        {4, at(mending), mending, "wants no repair"},
        {5, land, "", nullptr},
        {5, at(own_base), "", "falls where something stands"},
        {6, at(enemy_base), enemy_base, nullptr},
        {6, at(own_base), own_base, "is aimed at what it may not be"},
        {7, sea, enemy_ship, nullptr},
        {7, at(enemy_base), enemy_base, "is aimed at what it may not be"},
        // A card that picks nothing names nothing.
        {5, land, own_base, "is aimed at what it may not be"},
        // A target gone here passes for one that stood on its owner's copy; an id that never stood anywhere
        // here is no target at all.
        {2, gone_at, gone_income, nullptr},
        {2, at(enemy_base), never_stood, "is aimed at what it may not be"},
        {1, sea, never_stood, "falls on the sea"},
        {1, sea, coming, nullptr},
        // Only an aircraft's call home aims at nothing.
        {1, sea, "", "falls on the sea", true},
        {0, land, "", "falls on land", true},
    };
    // Refers to the list inside the holder on copy 1, so the holder must live to the end of the
    // test. It is emptied before each card, and thus shows that card alone.
    auto& taken = game.get<test_cards>(holder, 1).taken;
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.nm_card << " on " << row.target);
        logged_warnings peer(game[1].world);
        taken.clear();
        game[1].player->set_data_card({.owner = game.netid(0),
                                       .team_tag = "team0",
                                       .uid_base = holder,
                                       .uid_target = row.target,
                                       .nm_card = row.nm_card,
                                       .target_pos = row.target_pos,
                                       .returntoairport = row.returntoairport});
        // A refused card must give exactly one warning and not reach the holder. An accepted one
        // must reach it once and without any warning, which is stricter than the panel test above.
        if (row.refusal) {
            EXPECT_THAT(peer.lines, testing::ElementsAre(testing::HasSubstr(row.refusal)));
            EXPECT_THAT(taken, testing::IsEmpty());
        } else {
            EXPECT_THAT(peer.lines, testing::IsEmpty());
            EXPECT_THAT(taken, testing::ElementsAre(row.nm_card));
        }
    }

    // A barrage's points lie in the square of its spread that starts at its target, as the panel scatters
    // them.
    const struct {
        std::vector<vec3> offsets;
        bool refused;
    } barrages[] = {
        {{{0, 0, 0}, {10, 0, 10}, {5, 0, 2}}, false},
        {{{0, 0, 0}, {200, 0, 0}, {5, 0, 2}}, true},
        {{{0, 0, 0}, {10.6f, 0, 0}, {5, 0, 2}}, true},
        {{{-1, 0, 0}, {1, 0, 1}, {5, 0, 2}}, true},
    };
    for (const auto& barrage : barrages) {
        SCOPED_TRACE(::testing::Message() << barrage.offsets[1].x << ", " << barrage.offsets[0].x);
        logged_warnings peer(game[1].world);
        taken.clear();
        std::vector<vec3> points;
        // Three offsets make the three points that the barrage card asks for, so a refusal here is
        // due to where they lie and not to their number.
        for (const vec3 offset : barrage.offsets)
            points.push_back(land + offset);
        game[1].player->set_data_card({.owner = game.netid(0),
                                       .team_tag = "team0",
                                       .uid_base = holder,
                                       .nm_card = 8,
                                       .target_pos = land,
                                       .listpoint = points});
        if (barrage.refused) {
            EXPECT_THAT(peer.lines, testing::ElementsAre(testing::HasSubstr("beyond its spread")));
            EXPECT_THAT(taken, testing::IsEmpty());
        } else {
            EXPECT_THAT(peer.lines, testing::IsEmpty());
            EXPECT_THAT(taken, testing::ElementsAre(8));
        }
    }

    // A new object's id does not make a strike a card that only makes something.
    logged_warnings peer(game[1].world);
    taken.clear();
    game[1].player->set_data_card({.owner = game.netid(0),
                                   .team_tag = "team0",
                                   .uid_base = holder,
                                   .created_uid = "pl0-50",
                                   .nm_card = 1,
                                   .target_pos = sea});
    EXPECT_THAT(peer.lines, testing::ElementsAre(testing::HasSubstr("falls on the sea")));
    EXPECT_THAT(taken, testing::IsEmpty());
}

// The owner's panel found the spot free, but its own placement there reached the game server first: every
// copy, the owner's too, judges the card as it comes back, so that all of them drop it.
TEST(peer_card, that_the_game_server_passes_on_after_what_takes_its_spot_is_dropped_on_every_copy) {
    test_battle game;
    const auto holder = put_test_cards(game, game.flag(0) + vec3(0, 0, 10));
    const pose spot = game.near_flag(0, 30, 30);
    // Must be sent before the card. Both leave while the spot is still free everywhere, and the
    // order of sending decides which of them is passed on first.
    ASSERT_TRUE(game[0].player->send_placement(item("ir_base_item"), game.netid(0), spot));
    game.get<test_cards>(holder).serverdata({.owner = game.netid(0),
                                             .team_tag = "team0",
                                             .uid_base = holder,
                                             .nm_card = 5,
                                             .target_pos = spot.position});
    game.run_for(1s);
    for (int copy : {0, 1}) {
        // The building must be there on both copies. Otherwise an empty list below could mean that
        // the card was dropped for some other cause.
        EXPECT_NE(game[copy].find("pl0-0"), nullptr) << copy;
        EXPECT_THAT(game.get<test_cards>(holder, copy).taken, testing::IsEmpty()) << copy;
    }
}

TEST(group_card, is_sent_only_when_every_member_can_be_paid_for) {
    test_battle game;
    // Three members at 4000 need 12000 and only 10000 is there. With one fewer the group needs
    // 8000, which leaves 2000 to spend.
    strct_card card{.owner = game.netid(0), .cost = 4000, .list_multi = {"a", "b", "c"}};
    EXPECT_FALSE(game[0].player->send_card(card));
    card.list_multi.pop_back();
    EXPECT_TRUE(game[0].player->send_card(card));
    EXPECT_EQ(game[0].player->money.spendable(0), 2000);
    game.run_for(1s);
    // The 8000 was held back, not paid. No object is called a or b, so nobody buys anything, and a
    // second later the whole amount can be spent again.
    EXPECT_EQ(game[0].player->money.spendable(1), 10000);
}

// Takes down the target of every card that reaches it.
struct card_recorder final : card_holder {
    std::vector<card_face> card_row() override { return {}; }
    void recivedata(const strct_card& card) override { targets.push_back(card.target_pos); }
    std::vector<vec3> targets;
};

// Subscriber and counter in one, so that the subscription can be tied to the object that it counts
// in.
struct tally : trackable {
    int times = 0;
};

TEST(group_card, gives_each_member_its_own_point_and_skips_the_point_of_one_that_has_gone) {
    test_battle game;
    pl_controller& player = *game[0].player;
    std::vector<card_recorder*> members;
    // The members exist on copy 0 alone, which is enough because the cards are handed to that
    // copy's controller directly.
    for (const char* id : {"m0", "m1", "m2"})
        members.push_back(&spawn_body(player, test_content().models.get("us_abram"), 100,
                                      {id, game.netid(0), "team0", unit_type::ground_unit}, {})
                               .self()
                               .add<card_recorder>());
    members[1]->self().destroy();
    // Completes the removal of m1 before the card arrives. Its pointer in members must not be used
    // from here on.
    game[0].world.settle();

    tally refreshed;
    player.money.on_changed.subscribe(refreshed, [&] { ++refreshed.times; });
    const vec3 a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0}, shared{9, 0, 9};
    // A point belongs to a place in list_multi, not to the next living member: m1 is gone, so its
    // point b is dropped and m2 still gets c. Without a list of points, as in the next card, each
    // member gets the shared target.
    player.set_data_card({.owner = game.netid(0),
                          .cost = 10000,
                          .target_pos = shared,
                          .listpoint = {a, b, c},
                          .list_multi = {"m0", "m1", "m2"}});
    player.set_data_card(
        {.owner = game.netid(0), .cost = 10001, .target_pos = shared, .list_multi = {"m0", "m2"}});
    EXPECT_THAT(members[0]->targets, testing::ElementsAre(a, shared));
    EXPECT_THAT(members[2]->targets, testing::ElementsAre(c, shared));
    // The first card costs 10000 and is just covered; the second costs 10001 and is not, yet its
    // members still receive it.
    EXPECT_EQ(refreshed.times, 1) << "the money is shown again only for a card that it covers";
    EXPECT_EQ(game[0].money(), 10000) << "the members pay, not the controller";
}

TEST(seat, numbers_each_players_objects_by_its_slot_and_starts_with_the_money_of_its_mode) {
    test_battle game;
    pl_controller& player = *game[0].player;
    EXPECT_EQ(player.crt_uniq_id(game.netid(0)), "pl0-0");
    EXPECT_EQ(player.crt_uniq_id(game.netid(1)), "pl1-0");
    // Uses up 1 to 9, so that the next id shows the number growing to two digits. Asking for an id
    // already takes it, even when nothing is built with it.
    for (int i = 1; i < 10; ++i)
        player.crt_uniq_id(game.netid(0));
    EXPECT_EQ(player.crt_uniq_id(game.netid(0)), "pl0-10");

    struct row {
        gamemode mode;
        int nm_custome_money;
        int money;
    };
    // Choices 0 to 3 pick 10000, 15000, 20000 and 40000. A choice outside that range falls back to
    // 10000, and a mode other than the custom one ignores the choice.
    for (const row& each : {row{gamemode::custome, 0, 10000}, row{gamemode::custome, 1, 15000},
                            row{gamemode::custome, 2, 20000}, row{gamemode::custome, 3, 40000},
                            row{gamemode::custome, 4, 10000}, row{gamemode::custome, -1, 10000},
                            row{gamemode::one_vs_ons, 2, 10000}}) {
        test_battle match({.mode = each.mode, .nm_custome_money = each.nm_custome_money});
        EXPECT_EQ(match[0].money(), each.money) << each.nm_custome_money;
    }
    // The stored amount is cut and not rounded: 999.9 gives 999.
    test_battle stored({.mode = gamemode::two_vs_two, .adjust = [](safeCalculator& settings) {
                            settings.set_chksum("sv_first_money", 999.9f);
                        }});
    EXPECT_EQ(stored[0].money(), 999);
}

TEST(seat, a_rage_runs_30_s_from_its_last_start_and_a_stock_is_taken_one_at_a_time) {
    test_battle game;
    pl_controller& player = *game[0].player;
    data_saver_country& perks = player.data_saver(game.netid(0));
    perks.add_rage();
    game.run_for(20s);
    // The second start at 20 s replaces the first, so the rage ends at 50 s: it still holds at 49
    // s and is over at 51 s. If the two added up it would last until 60 s.
    perks.add_rage();
    game.run_for(29s);
    EXPECT_TRUE(perks.have_rage());
    game.run_for(2s);
    EXPECT_FALSE(perks.have_rage());
    EXPECT_FALSE(player.data_saver(game.netid(1)).have_rage());

    player.settings.set_chksum("ir_fajr_count", 2, false);
    player.reduce_safe_missile("ir_fajr_count");
    EXPECT_EQ(player.settings.GetInt("ir_fajr_count", 0), 1);
    // From 1 the first call takes the last one, and the second finds nothing left to take.
    player.reduce_safe_missile("ir_fajr_count");
    player.reduce_safe_missile("ir_fajr_count");
    EXPECT_EQ(player.settings.GetInt("ir_fajr_count", 0), 0)
        << "a stock is uploaded, so it never goes below 0";
}

TEST(skin, reaches_every_copy_unless_the_model_has_no_such_skin) {
    test_battle game;
    // Set before the base is put, because the building takes its owner's chosen skin from these
    // settings when it is made.
    game[0].settings.set_chksum(skin_key(item("ir_base_item")), 2, false);
    const auto base = game.put(0, "ir_base_item", game.near_flag(0));
    game.run_for(1s);
    // The model has skins 0 to 2, so 3 is the first number past the end. These go straight into
    // the sink, past whatever would keep such a number from being sent, and every copy must then
    // stay with skin 2.
    for (const int missing : {-1, 3, 1 << 30})
        game[0].sink->sv_send_data_skin({.uid_base = base, .skin_nm = missing});
    game.run_for(1s);
    for (const auto& copy : game.devices) {
        const model_view& view = *copy->find(base)->view;
        EXPECT_EQ(view.skin.name, view.model().skins.at(2).name);
    }
}

TEST(sale, pays_half_to_the_seller_unless_the_building_is_protected) {
    test_battle game({.with_replay = true});
    const auto base = game.put(0, "ir_base_item", game.near_flag(0));
    const auto oil = game.put(0, "ir_production_item", game.near_flag(0, 25));
    // Player 1 tries to sell the base of player 0. It is sent through the sink, since the point is
    // what the receiving copies make of it.
    game[1].sink->sv_send_data_card({.owner = game.netid(1), .uid_base = base, .sell = true});
    game[0].player->send_card({.owner = game.netid(0), .uid_base = oil, .sell = true});
    game.run_for(seconds(item("ir_production_item").build_time));
    // A sale takes as long as the building took to build and pays at its end. At this moment the
    // command's own travel time is still outstanding, so the money arrives in the 0.2 s that
    // follow.
    EXPECT_EQ(game[0].money(), 10000);
    game.run_for(0.2s);
    // Half of the 1400 that the building costs. The third copy, which is the replay, notes the 700
    // as money gained and not as a balance.
    EXPECT_EQ(game[0].money(), 10700);
    EXPECT_EQ(game[2].match.room.players[0].money, 700);
    EXPECT_EQ(game[1].find(oil), nullptr);

    auto& victim = game.get<construct>(base, 1);
    EXPECT_TRUE(victim.build) << "a peer cannot sell another's building";
    // While this is set a sale by the enemy leaves the building as it is; once it is cleared the
    // same call goes through.
    victim.protected_anti_sell = victim.self();
    victim.enemy_sell(game.netid(1));
    EXPECT_TRUE(victim.build);
    victim.protected_anti_sell = nullptr;
    victim.enemy_sell(game.netid(1));
    game.run_for(11s);
    // Half of the base's 2500 goes to player 1, who sold it, and not to the player who owned it.
    EXPECT_EQ(game[1].money(), 11250);
}

TEST(construction, is_shortened_by_fast_build_only_when_it_begins_with_it) {
    test_battle game({.seats = {{"ch"}, {"us"}}, .adjust = [](safeCalculator& settings) {
                          settings.set_chksum("ch_fast_build_time_percent", 50.f);
                      }});
    pl_controller& player = *game[0].player;
    const catalogue_entry& oil = item("ch_production_item");
    const auto info = game.put(0, "ch_information_item", game.near_flag(0, 0, -30));
    player.send_placement(oil, game.netid(0), game.near_flag(0, 30));
    // Lets the first building begin before the ability exists. The build time is settled at the
    // start, so it keeps its full length.
    game.run_for(0.2s);
    for (const auto& copy : game.devices)
        copy->find(info)->abilities.push_back(ability::fast_build);
    player.send_placement(oil, game.netid(0), game.near_flag(0, -30));
    // The second building needs half the time and is ready now. The first has had that half and
    // 0.4 s, so it still lacks most of its other half.
    game.run_for(seconds(oil.build_time / 2) + 0.2s);
    const auto built = [&](const char* id) { return game[0].find(id)->built(); };
    EXPECT_TRUE(built("pl0-2"));
    EXPECT_FALSE(built("pl0-1")) << "begun before the ability, so built at full time";
    game.run_for(seconds(oil.build_time / 2));
    EXPECT_TRUE(built("pl0-1"));
}

// A peer's game judges its own money, but this copy counts what it can have: its starting money and the
// income that this copy saw it earn, less what it built and gave, with a lead for what this copy has not
// seen.
TEST(placement, a_peer_builds_no_more_than_it_can_have_paid_for) {
    {
        test_battle game;
        game.put(0, "ir_base_item", game.near_flag(0, 0, -25));
        logged_warnings peer(game[1].world);
        const auto& oil = item("ir_production_item");
        const auto forged = [&](int n) {
            // Sets the buildings out in rows of eight, 12 apart, with 16 between the rows, so that
            // none is refused for overlapping and money alone decides.
            const pose at = game.near_flag(0, -44 + 12 * float(n % 8), 22 + 16 * float(n / 8));
            return buiding_strc{.player_netid = game.netid(0),
                                .uniq_id = "pl0-" + std::to_string(10 + n),
                                .team_tag = "team0",
                                .pos = at.position,
                                .nm_country = oil.faction,
                                .nm_item = oil.nm_item};
        };
        // 10000 and a lead of 3000 pay for nine at 1400, whatever cost the placement claims.
        for (int n = 0; n < 12; ++n)
            game[1].player->spawn_build_item(forged(n));
        int standing = 0;
        for (int n = 0; n < 12; ++n)
            standing += game[1].find(forged(n).uniq_id) != nullptr;
        // Nine cost 12600 of the 13000, and a tenth would need 14000, so the last three are
        // refused with one warning each.
        EXPECT_EQ(standing, 9);
        EXPECT_THAT(peer.lines, testing::Each(testing::HasSubstr("more than it can have paid for")));
        EXPECT_EQ(peer.lines.size(), 3u);

        // A placement that its owner's game refused gives its price back.
        game[1].player->disable_obj({forged(0).uniq_id, game.netid(0)});
        game.run_for(0.1s);
        game[1].player->spawn_build_item(forged(11));
        EXPECT_NE(game[1].find(forged(11).uniq_id), nullptr);
    }

    test_battle game;
    // A peer's income building pays into this copy's count of its money as it pays on its owner's game.
    const auto before = game[1].player->purses.counted(game.netid(0));
    game.put(0, "ir_production_item", game.near_flag(0, 0, 30));
    game.run_for(65s);
    // Changes are compared instead of totals, so the check does not depend on where this copy's
    // count starts. The next line makes sure that income was paid at all, since two unchanged
    // amounts would be equal too.
    EXPECT_EQ(game[1].player->purses.counted(game.netid(0)) - before, game[0].money() - 10000);
    EXPECT_GT(game[0].money(), 10000);

    // And each card that its owner's game pays for.
    const auto factory = game.put(0, "ir_gfactory_item", game.near_flag(0, 30));
    const int money = game[0].money();
    const auto counted = game[1].player->purses.counted(game.netid(0));
    ASSERT_TRUE(game.use_card(factory, 0));
    game.run_for(1s);
    EXPECT_LT(game[0].money(), money);
    // Both sides are negative here: the count on copy 1 must fall by exactly what the card cost on
    // the owner's copy.
    EXPECT_EQ(game[1].player->purses.counted(game.netid(0)) - counted, game[0].money() - money);
}

// A take-back looks for its building at once and then every second, ten times: one that comes before its
// placement still removes the building, within a second of its coming.
TEST(placement, a_take_back_that_comes_first_waits_ten_seconds_for_its_building) {
    test_battle game;
    game.put(0, "ir_base_item", game.near_flag(0, 0, -25));
    const auto& oil = item("ir_production_item");
    const auto placement = [&](const std::string& id, float x) {
        return buiding_strc{.player_netid = game.netid(0),
                            .uniq_id = id,
                            .team_tag = "team0",
                            .pos = game.near_flag(0, x, 22).position,
                            .nm_country = oil.faction,
                            .nm_item = oil.nm_item};
    };
    pl_controller& peer = *game[1].player;
    // The looks fall at 0, 1, 2 and 3 s and find nothing. The building placed after 3 s therefore
    // stands for a moment and is removed by the next look, within the second that follows.
    peer.disable_obj({"pl0-20", game.netid(0)});
    game.run_for(3s);
    peer.spawn_build_item(placement("pl0-20", -20));
    EXPECT_NE(game[1].find("pl0-20"), nullptr);
    game.run_for(1s);
    EXPECT_EQ(game[1].find("pl0-20"), nullptr);

    peer.disable_obj({"pl0-21", game.netid(0)});
    // Ten looks a second apart end at 9 s, so by 10.5 s the take-back has been given up and the
    // placement that comes now is kept.
    game.run_for(10.5s);
    peer.spawn_build_item(placement("pl0-21", 20));
    game.run_for(2s);
    EXPECT_NE(game[1].find("pl0-21"), nullptr) << "given up after ten looks";
}

TEST(transfer, a_peer_gives_or_loses_no_more_than_it_can_have) {
    test_battle game;
    logged_warnings peer(game[1].world);
    pl_controller& rules = *game[1].player;
    const std::string giver = game.netid(0), me = game.netid(1);
    // A refused transfer uses up nothing: after this one two of 6000 still pass, which makes 12000
    // of the 13000 that the giver can have, and the third would go beyond it.
    EXPECT_FALSE(rules.believe_transfer({.id_hacked = giver, .id_recive = me, .money = 1'000'000}));
    EXPECT_TRUE(rules.believe_transfer({.id_hacked = giver, .id_recive = me, .money = 6000}));
    EXPECT_TRUE(rules.believe_transfer({.id_hacked = giver, .id_recive = me, .money = 6000}));
    EXPECT_FALSE(rules.believe_transfer({.id_hacked = giver, .id_recive = me, .money = 6000}));
    EXPECT_EQ(peer.lines.size(), 2u);

    // A theft that its victim reports moves no more than the victim can have.
    game.run_for(0.1s);
    // 1000 is left to the giver after the two transfers, so a theft of 3000 moves nothing and one
    // of exactly 1000 goes through. The transfers above were only judged, which is why the
    // receiver still has 10000 in between.
    rules.set_data_money({.id_hacked = giver, .id_recive = me, .hack = true, .money = 3000});
    EXPECT_EQ(game[1].money(), 10000);
    rules.set_data_money({.id_hacked = giver, .id_recive = me, .hack = true, .money = 1000});
    EXPECT_EQ(game[1].money(), 11000);
    // A spy's look moves nothing.
    EXPECT_TRUE(
        rules.believe_transfer({.id_hacked = giver, .id_recive = me, .get = true, .money = 1'000'000}));
}

TEST(capture, a_lone_ship_takes_a_rig_which_then_yields_oil_until_it_is_taken_back) {
    test_battle game;
    // Taken from copy 1, so the checks on player 0's capture show what the other player's game
    // believes.
    const capture_point& rig = *game[1].player->all_captured_rig[0];
    const auto first = game.put(0, "ir_tanker", {rig.position() + vec3(14, 0, 0)});
    game.run_for(4.5s);
    EXPECT_EQ(rig.owner, game.netid(0));
    EXPECT_EQ(game[1].player->scores.total(resource::oil, 0).value, 30);

    // Comes from the other side, equally far from the rig. With both ships there neither side
    // gains, and the owner stays who it was.
    game.put(1, "us_tanker", {rig.position() - vec3(14, 0, 0)});
    game.run_for(3s);
    EXPECT_EQ(rig.owner, game.netid(0)) << "contested";
    // Once the first ship is gone the second is alone, but the rig does not change hands at once:
    // after one more second it is still the old owner's, after two it is taken.
    game.get<health>(first).act_damage(1e6f, game.netid(1));
    game.run_for(1s);
    EXPECT_EQ(rig.owner, game.netid(0));
    game.run_for(1s);
    EXPECT_EQ(rig.owner, game.netid(1));
}

TEST(capture, is_taken_from_an_announcement_only_where_the_capturer_has_a_unit) {
    test_battle game;
    logged_warnings peer(game[1].world);
    const capture_point& rig = *game[1].player->all_captured_rig[0];
    const capture_event taken{0, game.netid(0), "team0", game.netid(0)};
    // Nothing of player 0 is near the rig on this copy, so the announcement is dropped and the rig
    // stays with the observer, its owner at the start.
    game[1].player->set_oil_owner(taken);
    EXPECT_EQ(rig.owner, observer);
    EXPECT_THAT(peer.lines, testing::ElementsAre(testing::HasSubstr("has nothing there")));
    game[1].player->set_oil_owner({0, game.netid(0), "team1", game.netid(0)});
    EXPECT_EQ(rig.owner, observer) << "in another's team";

    // The tanker stands 20 outside the capture radius and still counts, which leaves room for a
    // ship that is not in quite the same place on both copies. The announcement refused above is
    // then accepted at once, without any time passing.
    game.put(0, "ir_tanker", {rig.position() + vec3(rig.radius + 20, 0, 0)});
    game[1].player->set_oil_owner(taken);
    EXPECT_EQ(rig.owner, game.netid(0));
}

} // namespace
} // namespace vx
