#include "server/account_directory.h"
#include "server/storage/operations.h"
#include "server/storage/witnessed.h"
#include "server/web/web_bench.h"

namespace vx {
namespace {

using namespace web_operation;
using vouched_results = web_bench;

TEST_F(vouched_results, a_match_against_computers_counts_no_sooner_and_no_faster_than_time_allows) {
    const test_player player = guest("sara");
    const struct {
        const char* match;
        int waited;
        const char *stuff, *play_time, *xp, *answer;
        int wins, losses, total_xp;
    } steps[] = {
        // Reported before its play time has passed: the game repeats it until it has.
        {"a", 10, match_won, "600", "1000", "503 not yet", 0, 0, 0},
        {"a", 600, match_won, "600", "1000", "200 updated", 1, 0, 1000},
        // No two wins come sooner than the quickest of our computer players wins; the later one waits.
        {"b", 200, match_won, "200", "130000", "503 not yet", 1, 0, 1000},
        // And earns no faster than that player, by the shorter of its time and its play time.
        {"b", 90, match_won, "200", "130000", "200 updated", 2, 0, 1000 + 200 * 219},
        {"c", 3600, match_lost, "600", "5000", "200 updated", 2, 1, 49800},
        // A win quicker than any that we measured is not refused, but holds no more than its time earns.
        {"d", 100, match_won, "100", "130000", "200 updated", 3, 1, 49800 + 100 * 219},
        {"e", 10, match_won, "10", "130000", "503 not yet", 3, 1, 71700},
        // A new start books the match that was left as a loss, and a loss is booked at once, with what its
        // time allows.
        {"f", 3, match_lost, "600", "-500", "200 updated", 3, 3, 70700},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        if (operation(player, player_record)["match_id"].text() != step.match)
            report(player, match_start, step.match);
        now += step.waited;
        const web_answer answer =
            report(player, step.stuff, step.match, {{"play_time", step.play_time}, {"xp", step.xp}});
        EXPECT_EQ(std::to_string(answer.status) + " " + answer.body, step.answer);
        const web_answer pl = operation(player, player_record);
        EXPECT_EQ(std::tuple(pl["wincount"].integer(), pl["loosecount"].integer(), pl["xp"].integer()),
                  std::tuple(step.wins, step.losses, step.total_xp));
    }

    // A flood of fresh starts books each as a loss, and earns nothing.
    for (int i = 0; i < 50; ++i) {
        report(player, match_start, "flood" + std::to_string(i));
        report(player, match_won, "flood" + std::to_string(i), {{"xp", "130000"}});
    }
    EXPECT_EQ(record(player, "wincount"), 3);
    EXPECT_LE(record(player, "xp"), 70700);
}

// Unlock goals count the most buildings destroyed and missiles fired in a match, so a report holds no more of
// either than its time allows: twice the quickest measured play, 0.186 buildings and 0.16 missiles a second.
TEST_F(vouched_results, battle_statistics_count_no_more_than_the_time_allows) {
    const struct {
        int waited;
        const char *play_time, *buildings, *missiles;
        int most_buildings, most_missiles;
    } matches[] = {
        {0, "600", "10000", "10000", 0, 0},
        {100, "100", "7", "9", 7, 9},
        // A forged loss 41 s after its start, which once met the highest goals (10 and 20).
        {41, "41", "10000", "10000", 7, 6},
        // Those goals take 54 s and 125 s.
        {53, "53", "10", "20", 9, 8},
        {54, "54", "10", "20", 10, 8},
        {125, "125", "10000", "10000", 23, 20},
        // The shorter of its time and its play time.
        {3600, "200", "10000", "10000", 37, 32},
    };
    for (const auto& each : matches) {
        SCOPED_TRACE(&each - matches);
        const test_player player = guest("sara" + std::to_string(&each - matches));
        report(player, match_start, "m");
        now += each.waited;
        EXPECT_EQ(report(player, match_lost, "m",
                         {{"play_time", each.play_time},
                          {"nm_explode_builidng_country", each.buildings},
                          {"nm_shoot_missile", each.missiles}})
                      .body,
                  "updated");
        EXPECT_EQ(std::tuple(record(player, "maxexplodebuilding2"), record(player, "mxshoot_missile2")),
                  std::tuple(each.most_buildings, each.most_missiles));
    }
}

struct relayed_results : web_bench {
    relayed_results() : directory(config, running->database(), "{}") {}

    room_model room(const std::string& id, bool friendly = false) const {
        return {.room_id = id,
                .is_friendly = friendly,
                .players = {{.username = a.id, .teamtag = "team0"}, {.username = b.id, .teamtag = "team1"}}};
    }

    // Both games start the match on the back end as the game server starts it.
    room_model begin(const std::string& id, bool friendly = false) {
        report(a, match_start, id);
        report(b, match_start, id);
        directory.match_began(room(id, friendly));
        now += 600;
        return room(id, friendly);
    }

    std::string result(const test_player& who, const char* stuff, const std::string& match) {
        const web_answer answer = report(who, stuff, match);
        return std::to_string(answer.status) + " " + answer.body;
    }

    std::tuple<int, int> tally(const test_player& who) const {
        const web_answer pl = operation(who, player_record);
        return {pl["wincount"].integer(), pl["loosecount"].integer()};
    }

    const test_player a = guest("sara"), b = guest("kaveh");
    account_directory directory;
};

TEST_F(relayed_results, what_the_game_server_saw_decides_whatever_the_reports_say) {
    room_model played = begin("r1");
    // The winner's report may arrive before the game server has heard of the end; the game repeats it.
    EXPECT_EQ(result(b, match_won, "r1"), "503 not yet");
    played.winner = "team0";
    directory.match_ended(played);
    EXPECT_EQ(result(b, match_won, "r1"), "200 no_match");
    EXPECT_EQ(result(a, match_lost, "r1"), "200 no_match");
    EXPECT_EQ(tally(a), std::tuple(1, 0));
    EXPECT_EQ(tally(b), std::tuple(0, 1));
    EXPECT_EQ(result(a, match_won, "r1"), "200 updated");

    // A loss needs no word from the game server; a player who had left wins nothing.
    played = begin("r2");
    EXPECT_EQ(result(b, match_lost, "r2"), "200 updated");
    played.winner = "team0";
    played.players[0].leftroom = true;
    directory.match_ended(played);
    EXPECT_EQ(result(a, match_won, "r2"), "200 no_match");
    EXPECT_EQ(tally(a), std::tuple(1, 1));
    EXPECT_EQ(tally(b), std::tuple(0, 2));

    // A claim that nobody confirmed ends the match without a winner, but the game server has told the other
    // player of it, whose game then reports a loss: that books nothing, and a loss stands only for a player
    // who left.
    played = begin("claimed");
    played.winner = "";
    directory.match_ended(played);
    EXPECT_EQ(result(a, match_won, "claimed"), "200 no_match");
    EXPECT_EQ(result(b, match_lost, "claimed"), "200 no_match");
    EXPECT_EQ(tally(a), std::tuple(1, 1));
    EXPECT_EQ(tally(b), std::tuple(0, 2));
    played = begin("everybody left");
    played.players[0].leftroom = played.players[1].leftroom = true;
    directory.match_ended(played);
    EXPECT_EQ(result(a, match_lost, "everybody left"), "200 updated");
    EXPECT_EQ(result(b, match_lost, "everybody left"), "200 updated");
    EXPECT_EQ(tally(b), std::tuple(0, 3));

    // An unrated room is no rated match, and a win that the game server never sees counts as none.
    begin("r3", true);
    EXPECT_EQ(result(a, match_won, "r3"), "200 no_match");
    begin("r4");
    EXPECT_EQ(result(a, match_won, "r4"), "503 not yet");
    now += 61;
    EXPECT_EQ(result(a, match_won, "r4"), "200 no_match");
    EXPECT_EQ(tally(a), std::tuple(1, 2));

    // A winner cut off from the game server as the match ended tells it only when it is back, and the game
    // server may end the match without it first; its win, already reported here, waits for that.
    played = begin("cut");
    EXPECT_EQ(result(a, match_won, "cut"), "503 not yet");
    now += 40;
    EXPECT_EQ(result(a, match_won, "cut"), "503 not yet");
    played.winner = "team0";
    directory.match_ended(played);
    EXPECT_EQ(result(a, match_won, "cut"), "200 updated");
    EXPECT_EQ(tally(a), std::tuple(2, 2));
    now += 600;

    // An opponent who leaves at once makes a quick win, but a second account of the player's own that leaves
    // room after room makes no more than one in the time of the quickest win against computer players, even
    // when it waits half a minute between them. A real win that comes so soon is not lost: it waits, and the
    // game repeats it until it is due.
    const struct {
        const char* id;
        int waited;
        const char* first;
        int due_after;
    } walkouts[] = {{"r6", 10, "200 updated", 0},
                    {"r7", 10, "503 not yet", 131},
                    {"r8", 31, "503 not yet", 110},
                    {"r9", 142, "200 updated", 0}};
    for (const auto& each : walkouts) {
        SCOPED_TRACE(each.id);
        report(a, match_start, each.id);
        report(b, match_start, each.id);
        room_model quick = room(each.id);
        directory.match_began(quick);
        now += each.waited;
        quick.winner = "team0";
        quick.players[1].leftroom = true;
        directory.match_ended(quick);
        EXPECT_EQ(result(b, match_lost, each.id), "200 updated");
        EXPECT_EQ(result(a, match_won, each.id), each.first);
        if (each.due_after == 0)
            continue;
        now += each.due_after - 1;
        EXPECT_EQ(result(a, match_won, each.id), "503 not yet");
        now += 1;
        EXPECT_EQ(result(a, match_won, each.id), "200 updated");
    }
    EXPECT_EQ(tally(a), std::tuple(6, 2));

    // A match that its server never ended, since it went down, is lost when the next begins, and holds that
    // one up no longer than it could have run.
    begin("r5");
    now += 3 * 3600;
    report(a, match_start, "computers");
    now += 600;
    EXPECT_EQ(result(a, match_won, "computers"), "200 updated");
    EXPECT_EQ(tally(a), std::tuple(7, 3));

    // Two accounts of one player may agree on the winner, so a relayed match earns no faster than one against
    // computer players, for the winner and the loser alike.
    report(a, match_start, "agreed");
    report(b, match_start, "agreed");
    const int xp_before[] = {record(a, "xp"), record(b, "xp")};
    room_model agreed = room("agreed");
    directory.match_began(agreed);
    // It ended 150 s in; the back end heard of it 40 s later, as it does when it waits for a game cut off.
    now += 190;
    agreed.winner = "team0";
    directory.match_ended(agreed, std::chrono::seconds(40));
    const text_map claimed{{"xp", "130000"},
                           {"play_time", "150"},
                           {"nm_explode_builidng_country", "10000"},
                           {"nm_shoot_missile", "10000"}};
    EXPECT_EQ(report(a, match_won, "agreed", claimed).body, "updated");
    EXPECT_EQ(report(b, match_lost, "agreed", claimed).body, "updated");
    // And so do its battle statistics, by the time that the game server saw it run.
    for (const test_player* each : {&a, &b})
        EXPECT_EQ(std::tuple(record(*each, "xp") - xp_before[each == &b],
                             record(*each, "maxexplodebuilding2"), record(*each, "mxshoot_missile2")),
                  std::tuple(150 * 219, 27, 24));

    // A game says that its match never began only when its opponent left before it had built: the game server
    // ends that match without a winner. It is no way out of a match that the game server saw lost, and waits
    // for the end of one that runs.
    const auto [b_wins, b_losses] = tally(b);
    played = begin("dodged");
    EXPECT_EQ(result(b, match_unscored, "dodged"), "503 not yet");
    played.winner = "team0";
    directory.match_ended(played);
    EXPECT_EQ(result(b, match_unscored, "dodged"), "200 no_match");
    EXPECT_EQ(result(a, match_won, "dodged"), "200 updated");
    played = begin("never began");
    played.players[0].leftroom = played.players[1].leftroom = true;
    directory.match_ended(played);
    EXPECT_EQ(result(b, match_unscored, "never began"), "200 updated");
    EXPECT_EQ(tally(b), std::tuple(b_wins, b_losses + 1));
}

// A game server that goes down never ends its matches. Once it has been silent for a minute, every other
// server counts them as over, without a winner, when it was due to be heard from again: they decide no win,
// and hold up no later result. A live server's matches run on.
TEST_F(relayed_results, the_matches_of_a_server_that_went_down_end_without_a_winner) {
    server_config elsewhere = config;
    elsewhere.name = "gone";
    account_directory gone(elsewhere, running->database(), "{}");
    const auto announce = [&](const char* name) {
        running->database().write([&](storage::transaction& t) {
            storage::announce_game_server(t, {config.public_host, 1000 + name[0], name}, now);
            storage::end_matches_of_silent_servers(t, now);
        });
    };
    announce("gone");

    room_model alive = begin("alive");
    announce("main");
    EXPECT_EQ(result(a, match_won, "alive"), "503 not yet");
    alive.winner = "team0";
    directory.match_ended(alive);
    EXPECT_EQ(result(a, match_won, "alive"), "200 updated");

    announce("gone");
    report(a, match_start, "down");
    report(b, match_start, "down");
    gone.match_began(room("down"));
    now += 600;
    announce("main");
    EXPECT_EQ(result(a, match_won, "down"), "200 no_match");
    report(a, match_start, "computers");
    now += 600;
    EXPECT_EQ(result(a, match_won, "computers"), "200 updated");
    EXPECT_EQ(tally(a), std::tuple(2, 0));
}

TEST_F(vouched_results, stock_rises_only_by_what_the_back_end_granted) {
    const test_player player = member("sara@example.org");
    const char* small_list[] = {"missile_count_kosar", "missile_count_yaser",    "missile_count_ghased",
                                "missile_count_hydra", "missile_count_fater_aa", "missile_count_sejil_aa"};
    const auto upload = [&](text_map counts) {
        counts["reason"] = "open_small";
        EXPECT_EQ(operation(player, upload_stocks, counts).body, "load_data");
    };
    const auto count = [&](const char* key) { return record(player, key); };
    const int starting = count("missile_count_kosar");

    // Counts fall by use, and a rise that nothing granted is not taken.
    upload({{"missile_count_kosar", "3"}, {"missile_count_simorgh", "99999"}, {"ir_stickers", "500"}});
    EXPECT_EQ(std::tuple(count("missile_count_kosar"), count("missile_count_simorgh"), count("ir_stickers")),
              std::tuple(3, starting, 20));

    // A small crate gives five stocks of its list, each at most 14 by the built-in settings.
    EXPECT_EQ(operation(player, start_crate, {{"nm_box", "1"}}).body, "box opening");
    now += 24 * 3600;
    EXPECT_EQ(operation(player, open_crate, {{"nm_box", "1"}}).body, "box openened");
    const auto gained = [&] {
        int risen = 0, total = 0;
        for (const char* key : small_list) {
            const int before = std::string(key) == "missile_count_kosar" ? 3 : starting;
            risen += count(key) > before;
            total += count(key) - before;
        }
        return std::tuple(risen, total, count("missile_count_simorgh"));
    };
    text_map claimed{{"missile_count_simorgh", "99999"}};
    for (const char* key : small_list)
        claimed[key] = "1000";
    upload(claimed);
    EXPECT_EQ(gained(), std::tuple(5, 5 * 14, starting));
    upload(claimed);
    EXPECT_EQ(gained(), std::tuple(5, 5 * 14, starting));

    // A battle-pass reward gives its own stock, once, and only at the experience that it needs.
    const auto claim = [&](const char* item) {
        return call_as(player, web_script::battle_pass,
                       {{"action", "claim"}, {"username", player.id}, {"item_key", item}})["message"]
            .text();
    };
    EXPECT_EQ(claim("s2_01"), "Not enough XP");
    report(player, match_start, "a");
    now += 600;
    EXPECT_EQ(report(player, match_won, "a", {{"xp", "50000"}}).body, "updated");
    EXPECT_EQ(claim("s2_02"), "Not enough XP");
    EXPECT_EQ(claim("s2_01"), "Item claimed");
    const int shahab = count("ir_missile_gcount_shahab");
    upload({{"ir_missile_gcount_shahab", std::to_string(shahab + 50)}});
    EXPECT_EQ(count("ir_missile_gcount_shahab"), shahab + 10);
    EXPECT_EQ(claim("s2_01"), "Item already claimed");
    upload({{"ir_missile_gcount_shahab", std::to_string(shahab + 50)}});
    EXPECT_EQ(count("ir_missile_gcount_shahab"), shahab + 10);
}

} // namespace
} // namespace vx
