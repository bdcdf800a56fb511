/*
 * Checks how a match is decided, first by calling judge on hand-set player values, then by letting
 * the referee of a simulated battle reach a result as time passes. game[0] and game[1] are the two
 * players' own copies of one battle, and each holds a result that stays empty until the match is
 * decided there. The tests set up placements and subscriptions first and then move time on with
 * run_for.
 */
#include "core/objects/construct.h"
#include "support/battle.h"

namespace vx {
namespace {

TEST(winner_test, each_branch_gives_its_code_and_text) {
    struct row {
        float own_health, enemy_health, own_oil, enemy_oil;
        bool wins;
        const char* text;
    };
    // The rows fix the order of the rules. Exhausted health comes first, one's own before the
    // opponent's, so 0 against -1 is a defeat. Then comes the oil goal, the opponent's before
    // one's own: 31000 against 30000 is lost although both have reached it. Short of the goal,
    // more oil wins, as 12000 against 9000 does despite health of 1 against 9. Health is compared
    // only when the oil is equal, and a full tie goes to the player being judged.
    const row rows[] = {
        {5, 5, 0, 0, true, "استخراج نفت و سطح سلامتی  برابر بود"},
        {4, 5, 0, 0, false, "سطح سلامتی شما از حریف کمتر است"},
        {6, 5, 0, 0, true, "سطح سلامتی شما بیشتراز حریف است"},
        {0, 5, 30000, 0, false, "سطح سلامتی شما تمام شد"},
        {0, -1, 1, 0, false, "سطح سلامتی شما تمام شد"},
        {1, 0, 0, 30000, true, "سطح سلامتی حریف شما تمام شد"},
        {1, 9, 30000, 10, true, "سطح استخراج نفت شما تکمیل شد"},
        {9, 1, 31000, 30000, false, "سطح استخراج نفت حریف تکمیل شد"},
        {1, 9, 12000, 9000, true, "سطح استخراج نفت شما از حریف بیشتر است"},
        {9, 1, 9000, 12000, false, "حریف نفت بیشتری از شما استخراج کرده است"},
    };
    test_battle game({.offline = true});
    auto& players = game[0].match.room.players;
    for (const auto& each : rows) {
        // damage holds the health that is left, not the harm done: 0 or less reads as exhausted,
        // and more is better.
        std::tie(players[0].damage, players[1].damage) = std::pair(each.own_health, each.enemy_health);
        std::tie(players[0].oil, players[1].oil) = std::pair(each.own_oil, each.enemy_oil);
        const verdict result = judge(game[0].match, game[0].settings);
        EXPECT_EQ(result.reason, each.text);
        EXPECT_EQ(result.code, each.wins ? result_code::victory : result_code::defeat) << each.text;
    }
}

TEST(winner_test, a_goal_of_zero_is_no_goal) {
    test_battle game({.offline = true});
    // Taken as an ordinary goal, 0 would already be reached and the match would end. Instead the
    // progress stays 0, with no division by the goal, and judge goes on to compare the amounts.
    game[0].settings.set_chksum("sv_oil_must_earn", 0.f, false);
    game[0].player->scores.set_oil_result(10, game.netid(0));
    EXPECT_FALSE(game[0].result);
    EXPECT_EQ(game[0].player->scores.total(resource::oil, 0).fraction(), 0);
    EXPECT_EQ(judge(game[0].match, game[0].settings).reason, "سطح استخراج نفت شما از حریف بیشتر است");
}

TEST(winner_test, zones_decide_in_mode_0_and_any_mode_past_2_judges_nobody) {
    test_battle game({.offline = true});
    auto& players = game[0].match.room.players;
    std::tie(players[0].damage, players[1].damage) = std::pair(0.f, 5.f);
    // The oil amounts are left equal, so a verdict about oil in mode 0 can come only from the
    // zones, while mode 1 ignores them and sees a tie.
    std::tie(players[0].zone, players[1].zone) = std::pair(10.f, 0.f);
    const auto judged = [&](float mode) {
        game[0].settings.set_chksum("sv_is_oil_mode", mode, false);
        const verdict result = judge(game[0].match, game[0].settings);
        return std::pair(result.code, result.reason);
    };
    EXPECT_EQ(judged(0), std::pair(result_code::defeat, std::string("سطح سلامتی شما تمام شد")));
    std::tie(players[0].damage, players[1].damage) = std::pair(5.f, 5.f);
    EXPECT_EQ(judged(0).second, "سطح استخراج نفت شما از حریف بیشتر است");
    EXPECT_EQ(judged(1).second, "استخراج نفت و سطح سلامتی  برابر بود");
    // Health returns to 0 against 5, so a mode that still judged would report a defeat. Victory
    // without a text shows that not even exhausted health was looked at.
    std::tie(players[0].damage, players[1].damage) = std::pair(0.f, 5.f);
    for (const float mode : {3.f, 4.f, -1.f})
        EXPECT_EQ(judged(mode), std::pair(result_code::victory, std::string())) << mode;
}

TEST(referee, building_nothing_for_a_minute_loses_and_the_opponent_wins) {
    test_battle game({.timers = true});
    game.put(1, "us_base_item", game.near_flag(1));
    // The two runs bracket the limit: nothing is decided at 59.9 s, and at 60.1 s both copies have
    // a result.
    game.run_for(59.9s);
    EXPECT_FALSE(game[0].result);
    game.run_for(0.2s);
    EXPECT_EQ(game[0].result.value().code, result_code::no_first_building);
    EXPECT_EQ(game[1].result.value().code, result_code::victory);
}

// The opponents have built once a placement of theirs has come back, even one that this copy refuses.
TEST(referee, an_opponents_placement_refused_here_still_counts_as_its_first_building) {
    test_battle game({.timers = true});
    game.put(0, "ir_base_item", game.near_flag(0));
    ASSERT_TRUE(game[1].player->send_placement(*test_content().items.find("us_base_item"), game.netid(1),
                                               game.near_flag(1, 200)));
    // Goes past the one-minute limit, at which a side counted as not having built would lose.
    game.run_for(61s);
    EXPECT_TRUE(game[0].player->all_objs.buildings_of(game.netid(1)).empty());
    EXPECT_FALSE(game[0].result);
    EXPECT_FALSE(game[1].result);
}

TEST(referee, the_clock_runs_out_into_the_winner_test) {
    test_battle game({.timers = true, .offline = true, .adjust = [](auto& settings) {
                          settings.set_chksum("sv_time_game", 65, false);
                      }});
    std::vector<std::string> shown;
    game[0].referee->on_clock.subscribe(game[0], [&](const std::string& text) { shown.push_back(text); });
    // With a base of one's own, the result cannot come from the one-minute limit on first
    // buildings. The 67 s then carry the clock past its 65.
    game.put(0, "ir_base_item", game.near_flag(0));
    game.run_for(67s);
    EXPECT_THAT(shown, testing::IsSupersetOf({"1:04", "1:00", "59", "07"}));
    EXPECT_TRUE(game[0].result);
}

TEST(referee, a_side_without_buildings_loses_but_only_once_it_has_built) {
    test_battle game;
    game.put(0, "ir_base_item", game.near_flag(0));
    // Selling one building must not lose the match while the base stands. The opponent owns
    // nothing during these 15 s either, but has not built yet, so the rule leaves them alone.
    game.get<construct>(game.put(0, "ir_production_item", game.near_flag(0, 25))).start_sell();
    game.run_for(15s);
    EXPECT_FALSE(game[0].result);

    game.get<health>(game.put(1, "us_base_item", game.near_flag(1)), 1).act_damage(1000, game.netid(0));
    game.run_for(5.2s);
    EXPECT_EQ(game[0].result.value().reason, "تمام ساختمان های حریف نابود شده اند");
    EXPECT_EQ(game[1].result.value().code, result_code::defeat);
}

} // namespace
} // namespace vx
