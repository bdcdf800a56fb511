#include "server/relay/relay_bench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vx::relaying {
namespace {

struct relay_match : testing::Test, relay_bench {
    void play(const std::string& who, int card) {
        say(who, to_server::send_data_card{id, who, {.owner = who, .nm_card = card}});
    }

    // Acknowledges the cards that a player was sent, and gives their card numbers.
    std::vector<int> take_cards(const std::string& who) {
        std::vector<int> cards;
        for (const auto& message : take<to_client::recive_data_card>(who)) {
            say(who, to_server::msg_recive{message.number});
            cards.push_back(message.body.nm_card);
        }
        return cards;
    }

    void report(const std::string& who, const char* winner) {
        say(who, to_server::sendmatch{{.room_id = id, .players = {{.username = "a", .damage = 7}}}, winner});
    }

    std::string id;
};

TEST_F(relay_match, numbered_messages_come_until_acknowledged_across_reconnects) {
    id = start_match("ab");
    play("a", 1);
    EXPECT_EQ(take_cards("a"), std::vector{1});
    pass(4s);
    EXPECT_EQ(take_cards("a"), std::vector<int>{});
    EXPECT_EQ(take_cards("b"), (std::vector{1, 1}));

    play("a", 2); // lost with b's connection
    cut("b");
    pass(15s);
    play("a", 3);
    connect("b", true);
    play("a", 4);
    EXPECT_EQ(take_cards("b"), (std::vector{2, 3, 4}));

    // Back before the old connection has timed out.
    const connection_id former = links["b"];
    play("a", 5);
    connect("b", true);
    EXPECT_TRUE(closed.contains(former));
    EXPECT_EQ(take_cards("b"), std::vector{5});
    pass(60s);
    EXPECT_EQ(receivers<to_client::left>() + receivers<to_client::roominfo>(), "");
}

TEST_F(relay_match, commands_wait_for_a_slow_loader_and_numbers_never_repeat) {
    id = start_match("ab");
    play("a", 1);
    const int first = take<to_client::recive_data_card>("b").at(0).number;
    report("a", "team0");

    search("a", 2);
    id = search("b", 2);
    say("a", to_server::ready{id});
    say("b", to_server::ready{id});
    play("a", 2);
    pass(4s);
    EXPECT_TRUE(take_cards("b").empty());
    say("b", to_server::send_time{id});
    EXPECT_NE(take<to_client::recive_data_card>("b").at(0).number, first);
    pass(10s);
    EXPECT_EQ(receivers<to_client::left>() + receivers<to_client::game_ended>(), "")
        << "news of the first match";
}

TEST_F(relay_match, nobody_speaks_for_another) {
    id = start_match("abcd");
    start_match("xy");
    say("x", to_server::send_data_card{id, "a", {.owner = "x"}});
    say("a", to_server::send_data_card{id, "c", {.owner = "c"}});
    EXPECT_EQ(receivers<to_client::recive_data_card>(), "");
    say("a", to_server::send_builder_item{id, "a", {.player_netid = "c"}});
    say("a", to_server::send_builder_item{id, "a", {.player_netid = "a", .uniq_id = "pl1-0"}});
    say("a", to_server::send_builder_item{
                 id, "a", {.player_netid = "a", .uniq_id = "pl0-0", .team_tag = "team1"}});
    EXPECT_EQ(take<to_client::recive_builder_item>("d").at(0).body.team_tag, "team0");
    EXPECT_EQ(receivers<to_client::recive_builder_item>(), "abc");
    say("a", to_server::pl_oil{id, "a", {"c", 0, 99}});
    say("a", to_server::pl_zone{id, "a", {"a", 30000, 1}});
    EXPECT_EQ(receivers<to_client::pl_oil>() + receivers<to_client::pl_zone>(), "");
    say("a", to_server::send_money{id, "a", {10001, "c", "a", true, false, 500}});
    say("a", to_server::send_money{id, "a", {10002, "a", "c", true, false, -500}});
    // A number of another slot's, which would have that player's own transfer dropped as a repeat.
    say("a", to_server::send_money{id, "a", {20001, "a", "c", true, false, 500}});
    say("a", to_server::sendmoneyally{id, "a", {9999, "a", "b", false, false, 500}});
    EXPECT_EQ(receivers<to_client::recive_money>() + receivers<to_client::sendmoneyally>(), "");
    say("a", to_server::send_money{id, "a", {19999, "a", "c", true, false, 500}});
    EXPECT_EQ(receivers<to_client::recive_money>(), "abcd");

    // What is said of an object only its owner says; its id names the owner's slot.
    for (const char* id_of_another : {"pl2-0", "pl02-0", "pl-0", "x"}) {
        say("a", to_server::explode{id, "a", {id_of_another, "a"}});
        say("a", to_server::explode_airplane{id, "a", {id_of_another, "a"}});
        say("a", to_server::disable_obj{id, "a", {id_of_another, "a"}});
        say("a", to_server::send_dataskin{id, "a", {.uid_base = id_of_another}});
    }
    say("a", to_server::disable_obj{id, "a", {"pl0-0", "c"}});
    EXPECT_EQ(receivers<to_client::explode>() + receivers<to_client::explode_airplane>() +
                  receivers<to_client::disable_obj>() + receivers<to_client::recive_dataskin>(),
              "");
    say("a", to_server::explode{id, "a", {"pl0-0", "c"}});
    say("a", to_server::disable_obj{id, "a", {"pl0-1", "a"}});
    EXPECT_EQ(receivers<to_client::explode>() + receivers<to_client::disable_obj>(), "abcdabcd");

    // Where a unit is, and who took a rig or a zone, only the owner and the capturer say.
    say("a", to_server::pos_rot{id, "a", {"pl2-0"}});
    say("a", to_server::pos_rot_tanker{id, "a", {"pl1-3"}});
    say("a", to_server::oil_owner{id, "a", {0, "c", "team1", "c"}});
    say("a", to_server::zone_owner{id, "a", {0, "a", "team0", "c"}});
    EXPECT_EQ(receivers<to_client::pos_rot>() + receivers<to_client::pos_rot_tanker>() +
                  receivers<to_client::oil_owner>() + receivers<to_client::zone_owner>(),
              "");
    say("a", to_server::pos_rot{id, "a", {"pl0-0"}});
    say("a", to_server::pos_rot_tanker{id, "a", {"pl0-3"}});
    say("a", to_server::oil_owner{id, "a", {0, "a", "team1", "a"}});
    EXPECT_EQ(take<to_client::oil_owner>("c").at(0).body.team_tag, "team0");
    EXPECT_EQ(receivers<to_client::pos_rot>() + receivers<to_client::pos_rot_tanker>() +
                  receivers<to_client::oil_owner>(),
              "abcdabcdabd");
}

TEST_F(relay_match, what_is_for_the_team_stays_in_the_team) {
    id = start_match("abcd");
    for (const char* to : {"b", "c"}) {
        say("a", to_server::sendmoneyally{id, "a", {10001, "a", to, false, false, 3000}});
        say("a", to_server::reqmoneyally{id, "a", {0, "a", to, false, false, 3000}});
        say("a", to_server::chat_msg{{.MsgText = "go", .MsgType = "Battle", .RoomId = id, .ToPlayer = to}});
    }
    say("d", to_server::send_pointer{id, "d", {.owner = "d", .team_tag = "team0"}});
    // A gift goes only to the ally, but everyone hears it: every copy counts what each player can have.
    EXPECT_EQ(receivers<to_client::sendmoneyally>(), "abcd");
    EXPECT_EQ(receivers<to_client::reqmoneyally>(), "b");
    EXPECT_EQ(receivers<to_client::chat_msg>(), "ab");
    EXPECT_EQ(receivers<to_client::send_pointer>(), "cd");

    say("c", to_server::voice{id, "c", "team0", false, bytes(100), 0});
    EXPECT_EQ(take<to_client::voice>("d").at(0).slot, 2);
    EXPECT_EQ(receivers<to_client::voice>(), "");
    say("c", to_server::voice{id, "c", "team1", true, bytes(100), 2});
    EXPECT_EQ(receivers<to_client::voice>(), "abd");
}

TEST_F(relay_match, player_cut_for_good_is_dropped_and_told_on_return) {
    id = start_match("ab");
    cut("b");
    pass(19s);
    EXPECT_EQ(receivers<to_client::left>(), "");
    pass(5s);
    EXPECT_EQ(take<to_client::left>("a").at(0).account, "b");

    connect("b", true);
    EXPECT_EQ(receivers<to_client::game_lefted>(), "b");
    report("b", "team1");
    report("a", "team0");
    connect("b", true);
    const auto notice = take<to_client::game_ended>("b").at(0);
    EXPECT_EQ(notice.winner, "team0");
    EXPECT_TRUE(notice.away);
}

TEST_F(relay_match, quitting_or_restarting_the_game_tells_the_others) {
    id = start_match("ab");
    report("b", "team0");
    say("b", to_server::leaveroom{id});
    EXPECT_EQ(receivers<to_client::left>(), "a");

    // A game restarted into the menu never speaks of its match again, and is given up like one cut off. It is
    // in the menu, so it gets the settings that the others, still in the battle, do not.
    id = start_match("cd");
    accounts.settings = R"({"sv_version_setting":3})";
    pass(31s);
    connect("c", true);
    connect("d", false);
    EXPECT_EQ(receivers<to_client::allsetting>(), "d");
    pass(20s);
    EXPECT_TRUE(take<to_client::left>("c").empty());
    pass(5s);
    EXPECT_FALSE(take<to_client::left>("c").empty());
}

// The server goes by what it saw of the match, not by what a game says of its search: one that comes back and
// speaks of the match keeps its seat, and one that has left the battle can still send its result.
TEST_F(relay_match, a_seat_in_a_running_match_outlasts_a_cut_whatever_the_game_says_of_its_search) {
    const struct {
        const char* players;
        bool searching;
        bool reports;
    } cases[] = {{"ab", true, false}, {"cd", false, false}, {"ef", false, true}};
    for (const auto& each : cases) {
        const std::string first{each.players[0]}, second{each.players[1]};
        id = start_match(each.players);
        cut(second);
        pass(15s);
        connect(second, each.searching);
        if (each.reports) {
            report(second, "team1");
        } else {
            say(second, to_server::send_time{id});
            play(first, 1);
            EXPECT_EQ(take_cards(second), std::vector{1}) << each.players;
        }
        pass(60s);
        EXPECT_EQ(receivers<to_client::left>(), "") << each.players;
        const auto told = take<to_client::game_ended>(first);
        EXPECT_EQ(told.size(), each.reports ? 1u : 0u) << each.players;
        if (!told.empty()) {
            EXPECT_EQ(told[0].winner, "team1");
        }
    }
}

TEST_F(relay_match, first_result_stands_and_reaches_who_missed_it) {
    id = start_match("abcd");
    report("a", "team0");
    report("c", "team1");
    say("a", to_server::leaveroom{id});
    EXPECT_EQ(receivers<to_client::left>() + receivers<to_client::game_ended>(), "");
    pass(10s);
    EXPECT_EQ(receivers<to_client::game_ended>(), "bd");

    say("c", to_server::sendreqmatch{});
    const auto history = take<to_client::resultmatch>("c");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_TRUE(history[0].show);
    EXPECT_EQ(history[0].match.winner, "team0");
    EXPECT_EQ(history[0].match.players.at(0).damage, 7);
    EXPECT_EQ(history[0].match.players.size(), 4u);
}

TEST_F(relay_match, the_back_end_hears_how_each_match_began_and_ended) {
    id = start_match("ab");
    ASSERT_EQ(accounts.began.size(), 1u);
    EXPECT_EQ(accounts.began[0].players.size(), 2u);
    EXPECT_TRUE(accounts.ended.empty());
    cut("b");
    pass(24s);
    report("a", "team0");
    ASSERT_EQ(accounts.ended.size(), 1u);
    EXPECT_EQ(accounts.ended[0].winner, "team0");
    EXPECT_EQ(accounts.ended[0].players.at(1).leftroom, true);

    // A match that everybody leaves ends without a winner.
    id = start_match("cd");
    say("c", to_server::leaveroom{id});
    say("d", to_server::leaveroom{id});
    ASSERT_EQ(accounts.ended.size(), 2u);
    EXPECT_EQ(accounts.ended[1].winner, "");
}

TEST_F(relay_match, the_back_end_books_a_winner_only_when_the_other_reports_do_not_deny_it) {
    const struct {
        const char* players;
        std::vector<std::pair<std::string, const char*>> reports;
        std::chrono::seconds waited;
        const char* booked;
    } cases[] = {
        {"ab", {{"a", "team0"}, {"b", "team0"}}, 0s, "team0"},
        {"ab", {{"a", "team0"}, {"b", "team1"}}, 0s, ""},
        // In two against two the losers' games say nothing, so the winners' word stands a while later.
        {"abcd", {{"a", "team0"}, {"b", "team0"}}, 9s, "team0"},
        {"abcd", {{"c", "team1"}, {"a", "team0"}, {"b", "team0"}}, 0s, ""},
        // Nobody else's silence confirms a claim: the opponent in a duel, the partner in two against two.
        {"ab", {{"a", "team0"}}, 9s, ""},
        {"abcd", {{"a", "team0"}, {"c", ""}, {"d", ""}}, 9s, ""},
        // Those who left say nothing, and deny nothing.
        {"ab", {{"b", ""}, {"a", "team0"}}, 0s, "team0"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.players + std::to_string(&each - cases));
        accounts.ended.clear();
        id = start_match(each.players);
        // An empty winner stands for leaving the room.
        for (const auto& [who, winner] : each.reports)
            if (*winner)
                report(who, winner);
            else
                say(who, to_server::leaveroom{id});
        if (each.waited > 0s) {
            EXPECT_TRUE(accounts.ended.empty());
            // The games that play on ask for the match's time every second.
            for (auto waited = 0s; waited < each.waited; waited += 1s) {
                for (const char who : std::string(each.players))
                    say({who}, to_server::send_time{id});
                pass(1s);
            }
        }
        ASSERT_EQ(accounts.ended.size(), 1u);
        EXPECT_EQ(accounts.ended[0].winner, each.booked);
        for (const char who : std::string(each.players))
            say(std::string(1, who), to_server::leaveroom{id});
    }
}

// A loser's game that loses the server as the match ends can't confirm the winner in time; the winner's
// result waits for it, and stands once it is back and speaks, or has stayed away as long as one who left.
TEST_F(relay_match, a_win_waits_for_a_loser_cut_off_at_the_end) {
    const auto heard = [&](const char* players, std::chrono::seconds time) {
        for (; time > 0s; time -= 1s) {
            for (const char who : std::string(players))
                say({who}, to_server::send_time{id});
            pass(1s);
        }
    };
    const struct {
        const char* players;
        std::chrono::seconds cut_for; // heard of again after that, or never
        const char* reports_on_return;
        const char* booked;
    } cases[] = {
        {"ab", 60s, "", "team0"},      // gone for good: as one who left
        {"ab", 15s, "team0", "team0"}, // back, and its own copy saw the defeat
        {"ab", 15s, "team1", ""},      // back and disputing
        {"ab", 15s, "", ""},           // back and silent: nothing confirms the claim
        {"abcd", 60s, "", "team0"},    // the winner's partner, cut off at the end
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.players + std::to_string(&each - cases));
        accounts.ended.clear();
        id = start_match(each.players);
        // In a duel the loser, in two against two the winner's partner.
        const std::string loser = "b", others = std::string(each.players) == "ab" ? "a" : "acd";
        heard(each.players, 3s);
        receivers<to_client::game_ended>(); // what the cases before left
        // The link goes silent; the server notices the disconnect only some seconds later.
        report("a", "team0");
        heard(others.c_str(), 9s);
        EXPECT_TRUE(accounts.ended.empty());
        // Those whose word the result does not wait for learn of the end as before.
        EXPECT_EQ(receivers<to_client::game_ended>(), std::string(each.players) == "ab" ? "" : "cd");
        if (each.cut_for < 60s) {
            cut(loser);
            heard(others.c_str(), each.cut_for - 9s);
            connect(loser, true);
            EXPECT_TRUE(take<to_client::game_ended>(loser).empty()) << "it has yet to speak";
            say(loser, to_server::send_time{id});
            if (*each.reports_on_return)
                report(loser, each.reports_on_return);
            heard(each.players, 10s);
        } else {
            cut(loser);
            heard(others.c_str(), 32s);
        }
        ASSERT_EQ(accounts.ended.size(), 1u);
        EXPECT_EQ(accounts.ended[0].winner, each.booked);
        for (const char who : std::string(each.players))
            if (links.contains({who}))
                say(std::string(1, who), to_server::leaveroom{id});
    }
}

// A loser whose game is gone has been waited for as long as a departure takes once it has been away that
// long, so a winner whose own link came back late in the back end's wait for the result still has it booked.
TEST_F(relay_match, a_win_waits_no_longer_for_a_loser_away_as_long_as_one_who_left) {
    id = start_match("ab");
    cut("a");
    cut("b");
    pass(20s);
    connect("a", true);
    report("a", "team0");
    for (int second = 0; second < 9; ++second) {
        say("a", to_server::send_time{id});
        pass(1s);
    }
    ASSERT_EQ(accounts.ended.size(), 1u);
    EXPECT_EQ(accounts.ended[0].winner, "team0");
    EXPECT_TRUE(accounts.ended[0].players.at(1).leftroom);
}

TEST_F(relay_match, floods_and_backlogs_are_bounded) {
    id = start_match("ab");
    for (int i = 0; i < 2500; ++i)
        say("a", to_server::pos_rot{id, "a", {"pl0-0"}});
    const std::size_t passed = take<to_client::pos_rot>("b").size();
    EXPECT_LE(passed, 2000u);
    EXPECT_GT(passed, 0u);
    EXPECT_FALSE(closed.contains(links["a"]));

    // b stays connected, but acknowledges nothing.
    for (int i = 0; i < 80; ++i) {
        say("a", to_server::send_data_card{id, "a", {.owner = "a", .uid_base = std::string(15000, 'x')}});
        take_cards("a");
    }
    pass(1s);
    EXPECT_EQ(receivers<to_client::game_lefted>() + receivers<to_client::left>(), "ba");

    for (int i = 0; i < 2500; ++i)
        play("a", i);
    EXPECT_TRUE(closed.contains(links["a"]));
}

TEST(relay_recording, holds_each_action_once_and_only_the_newest_matches) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / ("recordings-" + std::to_string(getpid()));
    fs::create_directories(folder / "notes");
    relay_bench bench({.recordings_folder = folder, .recordings_kept = 1});

    const std::string old_id = bench.start_match("xy");
    bench.say("x", to_server::sendmatch{{.room_id = old_id}, "team0"});
    fs::last_write_time(folder / old_id / replay_file_name, fs::file_time_type::clock::now() - 1h);

    const std::string id = bench.start_match("ab");
    bench.pass(2s);
    bench.say("b", to_server::send_builder_item{id, "b", {"b", "pl1-0"}});
    for (int sending = 0; sending < 2; ++sending)
        bench.say("a", to_server::send_money{id, "a", {10001, "a", "b", true, false, 300}});
    bench.hub.shut_down();
    bench.pass(0s);

    std::ifstream file(folder / id / replay_file_name);
    const replay match = read_replay(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_EQ(match.actions.size(), 2u);
    EXPECT_EQ(match.actions[0].date_act - match.start_time, 2s);
    EXPECT_EQ(std::get<buiding_strc>(match.actions[0].data).uniq_id, "pl1-0");
    EXPECT_EQ(match.players.at(1).teamtag, "team1");
    EXPECT_EQ(bench.accounts.matches.size(), 1u) << "a match without a result is no history";
    EXPECT_FALSE(fs::exists(folder / old_id));
    EXPECT_TRUE(fs::exists(folder / "notes"));
    fs::remove_all(folder);
}

} // namespace
} // namespace vx::relaying
