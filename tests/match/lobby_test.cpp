// The menu's side of online play: searching, computer players who stand in, invitations, allies and settings.

#include <set>

#include "core/capture/capture_point.h"
#include "core/content/strct_all_obj.h"
#include "engine/log.h"
#include "match/net/connection_graph.h"
#include "protocol/gzip.h"
#include "support/battle.h"
#include "support/online_bench.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
// What a seat shows, folded from its two flags into one value that a test can compare. No test
// expects player_and_add_ally: it is there so that a seat which wrongly shows both is told apart
// from a plain player.
enum class seat { empty, player, add_ally, player_and_add_ally };

// One player, "a", on a bench with a game server; tests add others by name. Being trackable lets
// the fixture stand as the owner in subscribe(*this, ...). Time passes for the clients when a test
// runs the bench, so the seconds in the tests are the bench's own.
struct lobby : testing::Test, trackable {
    // Reads the lobby as this viewer's client holds it, so the same room can give different
    // answers for its host and for a guest.
    std::vector<seat> seats_of(online_bench::player& viewer) {
        std::vector<seat> kinds;
        for (const lobby_seat& each : viewer->lobby.seats) {
            const bool player = each.shows == lobby_seat::kind::player;
            kinds.push_back(player && each.add_ally ? seat::player_and_add_ally
                            : player                ? seat::player
                            : each.add_ally         ? seat::add_ally
                                                    : seat::empty);
        }
        return kinds;
    }
    // The alliance with "a" is set in the server's accounts before any invitation goes out. The
    // handler keeps a reference to the guest, so it must be the bench's own player and not a copy.
    void accept_everything(online_bench::player& guest) {
        bench.accounts.alliances.insert({"a", guest.name});
        guest->invites.on_invite.subscribe(*this, [&guest](const auto&, const room_model& room) {
            guest->invites.send_accept_invite_room(room.room_id);
        });
    }

    online_bench bench{test_content()};
    // A reference into the bench, which must therefore be declared first. Tests hold such
    // references across later calls of add.
    online_bench::player& a = bench.add("a");
};

TEST_F(lobby, a_ranked_search_can_be_cancelled_after_five_seconds) {
    a.search(gamemode::one_vs_ons);
    bench.run_for(3s);
    EXPECT_THAT(seats_of(a), ElementsAre(seat::player, seat::empty));
    // Starter is the search button: it starts a search, or cancels the one that runs. This press
    // comes after 3 s and is refused with a text that says to wait 5 seconds to cancel; the next
    // comes after 6 s and is obeyed.
    a->search.Starter();
    EXPECT_EQ(a.last_told(), "برای لغو باید 5 ثانیه صبر کنید");
    bench.run_for(3s);
    a->search.Starter();
    EXPECT_FALSE(a->search.search_game);
    EXPECT_TRUE(a->lobby.seats.empty());
}

// A wish to invite an ally keeps a ranked room of four open, unless its request went out before the client
// had registered: the request goes as soon as there is a connection, and the server takes it after the login.
TEST_F(lobby, an_invitation_wish_keeps_the_room_open_only_for_a_request_made_when_registered) {
    for (const bool registered_first : {true, false}) {
        // Each case has a player of its own, so nothing of the first client's state carries over
        // to the second.
        auto& p = bench.add(registered_first ? "p" : "q");
        p->search.iwantinvite = true;
        if (!registered_first) {
            // With the errands held, the connection comes back but its registration does not
            // finish. The assertion below makes sure that this state between the two was reached
            // before the search begins.
            bench.errands_held = true;
            p->connection.disconnect();
            bench.run_for(3s);
            ASSERT_TRUE(p->connection.connected_to_sv() && !p->connection.registered);
        }
        p.search(gamemode::two_vs_two);
        bench.run_for(2s);
        // Registration can go on only now, 2 s after the search was made, so for "q" the request
        // is older than the login.
        bench.errands_held = false;
        bench.run_for(20s);
        // After 22 s either player must have ended up somewhere, in a room or in an offline match;
        // the next line tells which. "p" still waits online, while "q" has been given computer
        // players.
        EXPECT_TRUE(p->room.connected_to_room || p->match.offline_mode);
        EXPECT_EQ(p->match.offline_mode, !registered_first) << registered_first;
        // Ends the search of "p" before "q" makes one, so that its open room is not there for "q"
        // to be put in.
        p->search.stop_search_game();
        bench.run_for(1s);
    }
}

// A room for friends waits ten seconds for the game server, then says so and stops.
TEST_F(lobby, a_friends_room_waits_ten_seconds_for_the_server) {
    a.network.cut = true;
    // The client needs some time to notice the cut. A search made before that would still count as
    // connected.
    ASSERT_TRUE(bench.run_until([&] { return !a->connection.connected_to_sv(); }));
    a.search(gamemode::one_vs_on_fr);
    ASSERT_THAT(a.last_told(), HasSubstr("بدون مشکل")) << "the latency warning, once";
    // The first press only drew the warning about latency, so the ten seconds are counted from
    // this one: the search still runs at 9.5 s and is gone at 10.5 s.
    a.search(gamemode::one_vs_on_fr);
    bench.run_for(9.5s);
    EXPECT_TRUE(a->search.search_game);
    bench.run_for(1s);
    EXPECT_FALSE(a->search.search_game);
    // The text says that it is not available for now.
    EXPECT_EQ(a.last_told(), "فعلا در دسترس نیست");
}

// The guard runs on after a stop: a new search waits for the end of the first five seconds of the last.
TEST_F(lobby, a_stopped_ranked_search_keeps_its_five_second_guard) {
    a.search(gamemode::one_vs_ons);
    bench.run_for(1s);
    // stop_search_game ends the search at once, whatever the guard says. Only the button obeys the
    // guard, so the press after it at 1 s is refused though nothing runs, and the one at 5.1 s
    // starts a new search.
    a->search.stop_search_game();
    a->search.Starter();
    EXPECT_FALSE(a->search.search_game);
    EXPECT_EQ(a.last_told(), "برای لغو باید 5 ثانیه صبر کنید");
    bench.run_for(4.1s);
    a->search.Starter();
    EXPECT_TRUE(a->search.search_game);
}

// The developer's switch sends every attempt to the test server on the local network, at the port in use.
TEST_F(lobby, a_local_game_server_is_tried_when_asked_for) {
    std::vector<std::string> tried;
    a.devices.log.on_line.subscribe(*this, [&](log_level, std::string_view line) {
        // The prefix is 32 characters long, with its last space, so what is left is the address
        // and port alone.
        if (line.starts_with("[Connect] Trying to connect to: "))
            tried.emplace_back(line.substr(32));
    });
    // The switch and the address are set before the disconnect, since the test looks at the very
    // first attempt that follows it.
    a->connection.is_local = true;
    a->connection.local_server_ip = "10.0.0.7";
    a->connection.disconnect();
    bench.run_for(5s);
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), "10.0.0.7:" + a.store.GetString("server_port", "7777"));
}

// With "special_log" the trace also goes to the error log, under the account id.
TEST_F(lobby, the_special_log_writes_the_account_before_each_line) {
    std::vector<std::pair<log_level, std::string>> lines;
    a.devices.log.on_line.subscribe(*this, [&](log_level level, std::string_view line) {
        // Matched by its end, because the copy in the error log has the account id and a colon
        // before it. The spelling is that of the logged line and must change with it.
        if (line.ends_with("stop serach game"))
            lines.emplace_back(level, line);
    });
    a->search.stop_search_game();
    // Set between two stops: the first writes one line, the second writes the same line and its
    // copy under the account, which makes the three expected below.
    a.store.set_chksum("special_log", 1);
    a->search.stop_search_game();
    EXPECT_THAT(lines, ElementsAre(std::pair{log_level::info, std::string("stop serach game")},
                                   std::pair{log_level::info, std::string("stop serach game")},
                                   std::pair{log_level::error, std::string("a:stop serach game")}));
}

// A seat given up writes one line, of the step that gives it up; only a stopped search forgets the room's id.
TEST_F(lobby, leaving_a_room_writes_one_line_and_a_stop_forgets_its_id) {
    std::vector<std::string> lines;
    a.devices.log.on_line.subscribe(*this, [&](log_level, std::string_view line) {
        // Lines that begin with "recive" are left out, so that the server's answer to the leave is
        // not counted as a second line.
        if (line.find("leave room") != std::string_view::npos && !line.starts_with("recive"))
            lines.emplace_back(line);
    });
    bench.run_for(12s);
    a.search(gamemode::one_vs_ons);
    bench.run_for(2s);
    ASSERT_TRUE(a->room.connected_to_room);
    // Copied before the stop, which empties the id that the expected line must name.
    const std::string room = a->room.roomid;
    a->search.stop_search_game();
    EXPECT_EQ(a->room.roomid, "");
    EXPECT_THAT(lines, ElementsAre("send leave room:" + room));

    lines.clear();
    bench.run_for(6s);
    a->room.enter("r");
    // Moving to another lobby server also gives up the seat, but with a line of its own and
    // without forgetting the id: "r" must still be there afterwards.
    a->connection.change_lobby_server(0);
    EXPECT_FALSE(a->room.connected_to_room);
    EXPECT_EQ(a->room.roomid, "r");
    EXPECT_THAT(lines, ElementsAre("leave room for dest sv"));
}

TEST_F(lobby, a_search_given_up_before_its_room_came_leaves_no_ghost) {
    a.search(gamemode::one_vs_ons);
    // No time passes between the search and the stop, so the room can only come after the player
    // has given up. If the server still held the seat, "b" would find "a" in the room instead of a
    // free seat.
    a->search.stop_search_game();
    bench.run_for(1s);
    auto& b = bench.add("b");
    b.search(gamemode::one_vs_ons);
    bench.run_for(4s);
    EXPECT_THAT(seats_of(b), ElementsAre(seat::player, seat::empty));
}

TEST_F(lobby, refusals_start_nothing) {
    // Gives the last text told, or "started" if a search or a battle began, so a refusal that
    // fails to happen shows up as a plain mismatch of texts.
    const auto refused = [&](gamemode mode) {
        a.search(mode);
        bench.run_for(1s);
        return a->search.search_game || a->setup.game_ready ? "started" : a.last_told();
    };
    // Makes the player a guest. It is not reset, so the refusals that follow are all made to a
    // guest, each still with its own reason.
    a.store.set_chksum("quest", 1);
    EXPECT_EQ(refused(gamemode::one_vs_on_fr), online_text::not_as_guest);
    EXPECT_THAT(refused(gamemode::custome), HasSubstr("دو تیم مختلف"));

    a.store.set_chksum("nm_country", 4);
    // Faction 4 is locked for online play. The refusal also puts the player's choice back to 0,
    // which the store is checked for.
    a->search.is_faction_locked = [](int faction) { return faction == 4; };
    EXPECT_THAT(refused(gamemode::one_vs_ons), HasSubstr("فقط در بخش افلاین"));
    EXPECT_EQ(a.store.GetInt("nm_country", -1), 0);

    a.network.cut = true;
    a.has_internet = false;
    // Gives the client time to notice the cut. The first search after it draws the latency
    // warning, and only the second gets as far as the lack of internet.
    bench.run_for(12s);
    EXPECT_THAT(refused(gamemode::one_vs_ons), HasSubstr("بین 10 تا 200"));
    EXPECT_EQ(refused(gamemode::one_vs_ons), "خطا در برقراری ارتباط با اینترنت");
}

TEST_F(lobby, computer_players_stand_in_for_a_novice_a_lone_player_and_a_dead_server) {
    enum { novice, alone, no_server };
    // Too few identities for a two against two.
    a.online->downloads.list_ai_players.resize(1);
    // Six battles, three reasons by two modes, with the same checks after each. An experience of
    // 10000 still makes a novice and 10001 does not, so the pair stands right at the limit.
    for (const auto why : {novice, alone, no_server})
        for (const gamemode mode : {gamemode::one_vs_ons, gamemode::two_vs_two}) {
            SCOPED_TRACE(std::to_string(why) + ' ' + std::to_string(int(mode)));
            a.store.set_chksum("xp", why == novice ? 10000 : 10001);
            a.network.cut = why == no_server;
            bench.run_for(12s);
            // The warning is drawn once, so only the first mode without a server needs the extra
            // press.
            if (why == no_server && mode == gamemode::one_vs_ons)
                a.search(mode); // draws the latency warning
            a.search(mode);
            bench.run_for(2s);
            // Two seconds in, only the lone player holds a seat on the server; the novice and the
            // player without a server are put offline without one.
            EXPECT_EQ(a->room.connected_to_room, why == alone);
            ASSERT_TRUE(bench.all_fighting());

            const match_state& match = a->match;
            // Sets drop duplicates, so a size equal to the room's proves that all names and all
            // ids differ, even though a single identity is on the list.
            std::set<std::string> names, ids;
            for (const player_model& each : match.room.players) {
                names.insert(each.name);
                ids.insert(each.netid);
                // The two sides must differ, which makes it an exclusive or: whoever is not the
                // player is a computer player, and the player is not one.
                EXPECT_NE(is_computer_player(each.netid), each.netid == match.mynetid);
            }
            const int size = room_size(mode);
            EXPECT_TRUE(match.offline_mode && !a->connection.connected_to_sv());
            EXPECT_EQ(match.slot_of(match.mynetid), match.myindex);
            // The players are split evenly: a room of two gives 1 and 1, a room of four 2 and 2.
            EXPECT_EQ(std::pair(match.team_size(0), match.team_size(1)), std::pair(size / 2, size / 2));
            EXPECT_EQ(std::pair(int(names.size()), int(ids.size())), std::pair(size, size));
            a->return_to_menu();
        }
}

// The seats before the player's are taken at once, the first of them by the ally; the rest come after 3 s
// at the earliest, and a full room loads at the next second.
TEST_F(lobby, a_novice_two_against_two_fills_the_seats_before_the_players_at_once) {
    a.store.set_chksum("xp", 10000);
    bool seen_third = false;
    // The seat is drawn by chance, and only the third has seats both before and after it. Were all
    // four equally likely, 40 rounds would miss it with a chance of 0.75 to the power of 40, about
    // 1 in 100,000.
    for (int round = 0; round < 40 && !seen_third; ++round) {
        a.search(gamemode::two_vs_two);
        bench.run_for(0.5s);
        const match_state& match = a->match;
        // The list has all four entries from the start. A seat that nobody has taken yet is an
        // entry with an empty netid, not a missing one.
        ASSERT_EQ(match.room.players.size(), 4u);
        EXPECT_EQ(a->room.roomid, "offiline mode");
        EXPECT_EQ(match.room.players[match.myindex].netid, offline_netid);
        EXPECT_EQ(match.myname, a.store.GetString("name", ""));
        EXPECT_EQ(match.room.players[match.myindex].name, match.myname);
        if (match.myindex == 2) {
            seen_third = true;
            const auto& players = match.room.players;
            // Teams alternate by seat, so seat 0 shares "team1" with the player in seat 2. The id
            // of a computer player is "(ai)" and its seat number, except that seat 0 has no
            // number.
            EXPECT_EQ(std::pair(players[0].netid, players[0].teamtag),
                      std::pair(std::string("(ai)"), std::string("team1")));
            EXPECT_EQ(std::pair(players[1].netid, players[1].teamtag),
                      std::pair(std::string("(ai)1"), std::string("team0")));
            EXPECT_EQ(match.team_tag, "team1");
            // Together with the first half second this is 2.9 s, just short of the 3 s before
            // which no later seat may be filled.
            bench.run_for(2.4s);
            EXPECT_TRUE(players[3].netid.empty());
            for (int second = 0; second < 10 && players[3].netid.empty(); ++second)
                bench.run_for(1s);
            EXPECT_EQ(std::pair(players[3].netid, players[3].teamtag),
                      std::pair(std::string("(ai)3"), std::string("team0")));
            // A little more than one second, so that the next one-second step falls within it.
            bench.run_for(1.1s);
            EXPECT_TRUE(a->setup.game_ready);
            bench.run_for(12s);
            ASSERT_TRUE(bench.all_fighting());
            a->return_to_menu();
        } else {
            a->search.stop_search_game();
        }
        // Longer than the five-second guard, which would otherwise refuse the search of the next
        // round.
        bench.run_for(6s);
    }
    // Without this the test would pass with nothing checked if the third seat was never drawn.
    EXPECT_TRUE(seen_third);
}

// A room wait that ran out in a room of four keeps the room's id, which the server's leave then names; in a
// room of two it is the offline one.
TEST_F(lobby, a_lone_players_room_wait_ends_against_computer_players_under_its_room_id) {
    bench.run_for(12s);
    for (const gamemode mode : {gamemode::one_vs_ons, gamemode::two_vs_two}) {
        SCOPED_TRACE(int(mode));
        a.search(mode);
        bench.run_for(2s);
        // Proves that the wait begins in a room of the server, so the battle below comes from that
        // wait running out and not from a missing connection.
        ASSERT_TRUE(a->room.connected_to_room);
        const std::string online_room = a->room.roomid;
        // Stops at the first second in which the match is offline, so the id is read before the
        // battle has loaded. Forty seconds is a bound for the test, not the length of the wait.
        for (int second = 0; second < 40 && !a->match.offline_mode; ++second)
            bench.run_for(1s);
        ASSERT_TRUE(a->match.offline_mode);
        EXPECT_EQ(a->room.roomid, mode == gamemode::two_vs_two ? online_room : "offiline mode");
        bench.run_for(12s);
        ASSERT_TRUE(bench.all_fighting());
        EXPECT_EQ(a->match.room.players.size(), std::size_t(room_size(mode)));
        a->return_to_menu();
        bench.run_for(6s);
    }
}

// Nothing of the tutorial, whose start asks to skip any countdown, is left to end the next one at once.
TEST_F(lobby, a_countdown_after_the_tutorial_runs_its_course) {
    a.search(gamemode::learn);
    ASSERT_TRUE(bench.all_fighting());
    a->return_to_menu();
    bench.run_for(6s);
    a.store.set_chksum("xp", 10000);
    a.search(gamemode::one_vs_ons);
    // A novice's room for two would be ready within this half second if the tutorial's wish to
    // skip were still set.
    bench.run_for(0.5s);
    EXPECT_FALSE(a->setup.game_ready);
}

TEST_F(lobby, a_defeat_by_computer_players_names_their_team_to_the_game_server) {
    log_stream logs;
    std::vector<std::string> lines;
    // This stream is provided through the player's home, so it hears lines of the match that are
    // written there, apart from the devices' log that other tests listen to.
    a.home.provide(logs);
    logs.on_line.subscribe(*this, [&](log_level, std::string_view line) { lines.emplace_back(line); });
    a.store.set_chksum("xp", 10000);
    a.search(gamemode::two_vs_two);
    bench.run_for(2s);
    ASSERT_TRUE(bench.all_fighting());
    ASSERT_TRUE(a->match.offline_mode);
    a->end_match({result_code::defeat});
    // The match was played offline, so the connection must first come back before the result can
    // go out. The log line alone would not prove that; the check of the sent message ids does.
    bench.run_for(6s);
    EXPECT_THAT(lines, testing::Contains("send msg result match"));
    EXPECT_THAT(a.network.sent, testing::Contains(std::uint16_t(ClientToServerId::sendmatch)));
}

// The end of a battle without the server lets the connection be made again.
TEST_F(lobby, a_match_against_computer_players_reopens_the_connection_when_it_ends) {
    a.store.set_chksum("xp", 10000);
    a.search(gamemode::one_vs_ons);
    bench.run_for(2s);
    ASSERT_TRUE(bench.all_fighting());
    ASSERT_TRUE(a->match.offline_mode && !a->connection.connected_to_sv());
    // Asked for in the middle of the offline battle, a connection is refused: 2 s later there is
    // still none. The same call after the end of the match succeeds within the same time, so it is
    // the end that lifts the refusal.
    a->connection.Connect();
    bench.run_for(2s);
    ASSERT_FALSE(a->connection.connected_to_sv());

    a->end_match({result_code::never_started});
    a->connection.Connect();
    bench.run_for(2s);
    EXPECT_TRUE(a->connection.connected_to_sv());
}

TEST_F(lobby, the_lobbys_own_waits_hold_the_seats_long_before_computer_players_take_them) {
    a.store.set_chksum("xp", 0);
    // Set by hand, because the fallback is called directly here and not by way of a search, which
    // would set the mode.
    a->match.selectedmode = gamemode::one_vs_ons;
    // A novice who drew the second seat joins "someone who waited" at once; in the first, the wait is long.
    int long_waits = 0;
    for (int round = 0; round < 6; ++round) {
        a->fallback.chk_and_run_court_loby();
        bench.run_for(3s);
        // Not ready after 3 s means that the player drew the first seat. At least 880 s must then
        // still be left on the timer; a missing timer counts as 0 and fails.
        if (!a->setup.game_ready) {
            ++long_waits;
            EXPECT_GE(a->search.timer_wait.value_or(0), 880);
            EXPECT_EQ(a->match.slot_of(offline_netid), 0);
            // Cuts the long wait short, so this round ends in a battle like the others and passes
            // the same checks.
            a->search.skip_wait_and_use_offline();
        }
        ASSERT_TRUE(bench.all_fighting());
        const match_state& match = a->match;
        EXPECT_TRUE(match.offline_mode);
        // With two seats, 1 - myindex is the other one: 0 gives 1 and 1 gives 0.
        EXPECT_EQ(match.slot_of("(ai)"), 1 - match.myindex);
        EXPECT_NE(match.room.players[0].teamtag, match.room.players[1].teamtag);
        a->return_to_menu();
        bench.run_for(2s);
    }
    // The two bounds together ask that both seats were drawn at least once in the six rounds.
    EXPECT_GT(long_waits, 0);
    EXPECT_LT(long_waits, 6);

    a->match.selectedmode = gamemode::two_vs_two;
    // The other entry to the fallback has a shorter wait: at least 13 s are left after 2 s, few
    // enough for the bench to sit them out.
    a->fallback.chk_and_run_court_offlineloby();
    bench.run_for(2s);
    EXPECT_FALSE(a->setup.game_ready);
    EXPECT_GE(a->search.timer_wait.value_or(0), 13);
    ASSERT_TRUE(bench.all_fighting());
    const auto& players = a->match.room.players;
    EXPECT_EQ(std::ranges::count_if(players, [](auto& each) { return is_computer_player(each.netid); }), 3);
}

TEST_F(lobby, against_computer_players_a_gift_is_only_taken_and_the_internet_is_still_needed) {
    a.store.set_chksum("xp", 0);
    a.search(gamemode::two_vs_two);
    ASSERT_TRUE(bench.all_fighting());
    ASSERT_TRUE(a.rules().computer_player("(ai)"));
    const wallet& allys = *a.rules().wallet_of("(ai)");
    // Both sums are read before the gift. The player pays 1000, yet the ally's wallet must stay as
    // it was and nothing may reach the network.
    const int before = allys.get_safe_money(), mine = a.money();
    a.network.sent.clear();
    EXPECT_TRUE(a->transfers.send_moneyally());
    EXPECT_EQ(a.money(), mine - 1000);
    EXPECT_EQ(allys.get_safe_money(), before);
    EXPECT_EQ(a.last_told(), "ارسال شد");
    EXPECT_TRUE(a.network.sent.empty());

    a.place_headquarters();
    // Without internet the warning is up by 24 s, and 5 s with it take the warning down. The two
    // spells add up to 48 s with no result, while the second ends the battle within 6 s more, at
    // 30 s at the latest. So the count starts again whenever the internet is back.
    for (const auto& [online, time] : {std::pair(false, 24s), {true, 5s}, {false, 24s}}) {
        a.has_internet = online;
        bench.run_for(time);
        EXPECT_EQ(a->net_warning(), !online);
    }
    EXPECT_TRUE(a.results.empty());
    bench.run_for(6s);
    EXPECT_THAT(a.results, ElementsAre(Field(&verdict::code, result_code::lost_connection)));
}

// The two totals are sent whatever the mode: against computer players they take the online road too, which
// finds no connection to send them on.
TEST_F(lobby, against_computer_players_the_totals_still_take_the_online_road) {
    a.store.set_chksum("xp", 0);
    a.search(gamemode::one_vs_ons);
    ASSERT_TRUE(bench.all_fighting());
    int logged = 0;
    a.devices.log.on_line.subscribe(*this, [&](log_level, std::string_view line) {
        // Adds one for either line. Both must be logged, which shows that the online road was
        // taken, while the empty list of sent messages shows that it led nowhere.
        logged += line == "send data pl oil to server" || line == "send data pl zone to server";
    });
    a.network.sent.clear();
    a.rules().sv.sv_send_data_pl_oil(a->match.mynetid, 10);
    a.rules().sv.sv_send_data_pl_zone(a->match.mynetid, 10);
    EXPECT_EQ(logged, 2);
    EXPECT_TRUE(a.network.sent.empty());
}

// A held rig tells the others its owner's total only online: offline it only pays.
TEST_F(lobby, against_computer_players_a_held_rig_pays_and_sends_no_total) {
    a.store.set_chksum("xp", 0);
    a.search(gamemode::one_vs_ons);
    ASSERT_TRUE(bench.all_fighting());
    int logged = 0;
    a.devices.log.on_line.subscribe(
        *this, [&](log_level, std::string_view line) { logged += line == "send data pl oil to server"; });
    pl_controller& rules = a.rules();
    ASSERT_FALSE(rules.all_captured_rig.empty());
    // The rig is handed over directly, without a capture. Its owner's oil must then rise within 3
    // s with no total logged.
    rules.all_captured_rig[0]->owner = rules.match.mynetid;
    const float before = rules.match.find_player(rules.match.mynetid)->oil;
    bench.run_for(3s);
    EXPECT_GT(rules.match.find_player(rules.match.mynetid)->oil, before);
    EXPECT_EQ(logged, 0);
}

// The probes have no time-out: one that never ends is stopped by the next check, which sends its own.
TEST_F(lobby, each_check_of_the_monitor_replaces_a_probe_that_never_ended) {
    a.store.set_chksum("xp", 0);
    a.search(gamemode::one_vs_ons);
    ASSERT_TRUE(bench.all_fighting());
    // Requests are sent but not answered while this is set, so a probe stays open until something
    // stops it.
    a.devices.http.holds = true;
    bench.run_for(6s);
    a.devices.http.sent.clear();
    // Three checks fall into these 15 s, one every five, and each must have sent a probe though
    // the one before is still open.
    bench.run_for(15s);
    std::vector<float> probes;
    for (const http_request& each : a.devices.http.sent)
        if (each.method == http_method::head)
            probes.push_back(each.time_out.count());
    // Three entries for the three checks; each value is the time-out of the probe, 0 where none is
    // set.
    EXPECT_THAT(probes, ElementsAre(0, 0, 0));
    a.devices.http.holds = false;
    bench.run_for(6s);
    // The probes went unanswered for 21 s, which is not long enough to lose the battle.
    EXPECT_TRUE(a.results.empty());
}

// No pass of the start-up requests begins in a battle; back in the menu they run again.
TEST_F(lobby, the_start_up_requests_wait_for_the_menu) {
    a.search(gamemode::learn);
    ASSERT_TRUE(bench.all_fighting());
    // The call itself is harmless in a battle: it may be made, but nothing is running a moment
    // later. The same call is repeated in the menu, where it takes effect.
    a.online->startup.get_all_req();
    bench.run_for(0.1s);
    EXPECT_FALSE(a.online->startup.running());
    a->return_to_menu();
    bench.run_for(6s);
    a.online->startup.get_all_req();
    bench.run_for(0.1s);
    EXPECT_TRUE(a.online->startup.running());
}

TEST_F(lobby, the_tutorial_has_four_seats_and_no_clock) {
    a.store.set_chksum("nm_country", 2);
    a.search(gamemode::learn);
    ASSERT_TRUE(bench.all_fighting());
    EXPECT_EQ(a->match.room.players.size(), 4u);
    // The chosen faction, 2, does not count in the tutorial, which is played with faction 0.
    EXPECT_EQ(a->match.nm_country, 0);
    bench.run_for(70s);
    EXPECT_TRUE(a.results.empty());
}

TEST_F(lobby, a_friends_room_offers_its_free_seats_and_ends_with_its_host) {
    auto& b = bench.add("b");
    accept_everything(b);
    // The mode must be chosen first, since the invitation opens a room of the selected mode.
    a->match.selectedmode = gamemode::two_vs_twofr;
    a->invites.send_invite_room("b");
    bench.run_for(4s);
    EXPECT_FALSE(a->invites.send_invite());
    // The two views differ: the host may fill the free seats and sees buttons there, the guest
    // sees the same seats as empty.
    EXPECT_THAT(seats_of(a), ElementsAre(seat::player, seat::player, seat::add_ally, seat::add_ally));
    EXPECT_THAT(seats_of(b), ElementsAre(seat::player, seat::player, seat::empty, seat::empty));

    // The host's search still runs while the room is open, so this press cancels it. That closes
    // the room for the guest too, who is told that the room was cancelled and whose search ends.
    a->search.Starter();
    bench.run_for(2s);
    EXPECT_EQ(b.last_told(), "اتاق لغو شد");
    EXPECT_FALSE(b->search.search_game);

    // A leave that the server confirms for the room at hand takes the seat away; one for another does not.
    a->invites.send_invite_room("b");
    bench.run_for(4s);
    ASSERT_TRUE(a->room.connected_to_room);
    // Hands the client a message as if the server had sent it. The id decides: a leave for a room
    // that is not the current one must change nothing.
    a.hear(to_client::leaveroom{"elsewhere"});
    EXPECT_TRUE(a->room.connected_to_room);
    a.hear(to_client::leaveroom{a->room.roomid});
    EXPECT_FALSE(a->room.connected_to_room);
}

TEST_F(lobby, a_ranked_pair_opens_its_room_to_strangers_whose_factions_may_be_hidden) {
    auto &b = bench.add("b"), &c = bench.add("c"), &d = bench.add("d");
    accept_everything(b);
    a.store.set_chksum("hide_country_flag", 1);
    // The wish to invite keeps the room open for the 30 s that follow, with one add-ally button:
    // the ranked mode offers the seat of the player's own ally and no other.
    a->search.iwantinvite = true;
    a.search(gamemode::two_vs_two);
    bench.run_for(30s);
    EXPECT_THAT(seats_of(a), ElementsAre(seat::player, seat::add_ally, seat::empty, seat::empty));
    // The stranger asks before the ally is invited, so the seats are not simply given out by time
    // of arrival: "b" must still end up on the team of "a", which the names below prove.
    c.search(gamemode::two_vs_two);
    a->invites.send_invite_room("b");
    bench.run_for(3s);
    // The flag is set by "a" and read in the lobby of "a": the player's own faction stays, that of
    // the other seat is left out.
    EXPECT_TRUE(a->lobby.seats[0].nm_country && !a->lobby.seats[1].nm_country);
    EXPECT_THAT(seats_of(a), testing::Not(testing::Contains(seat::add_ally)));

    d.search(gamemode::two_vs_two);
    ASSERT_TRUE(bench.all_fighting());
    EXPECT_EQ(c->lobby.find_playername_with_tematag(a->match.team_tag), "a && b");
    // Hidden names hide everyone's but one's own.
    a.store.set_chksum("hide_playername", 1);
    EXPECT_EQ(a->lobby.find_playername_with_tematag(a->match.team_tag), "a && *******");
    EXPECT_EQ(a->lobby.find_playername_with_tematag(c->match.team_tag), "******* && *******");
}

// The add-ally buttons go by the number of players in a room of the player's own, not by the seats left free.
TEST_F(lobby, the_lobby_is_drawn_by_mode_and_player_count) {
    struct drawing {
        gamemode mode;
        bool iwantinvite;
        std::vector<std::string> netids;
        std::vector<seat> shown;
    };
    using enum seat;
    // Up to the number of players, a seat shows its player, or empty if its netid is blank; a
    // friends' room puts buttons on the seats beyond. So "a", "", "c" in a room of four gives
    // player, empty, player, add_ally. The ranked room has one button at most, and only while the
    // player is alone in it and wants to invite.
    const drawing cases[] = {
        {gamemode::two_vs_twofr, false, {"a"}, {player, add_ally, add_ally, add_ally}},
        {gamemode::two_vs_twofr, false, {"a", "b"}, {player, player, add_ally, add_ally}},
        {gamemode::two_vs_twofr, false, {"a", "", "c"}, {player, empty, player, add_ally}},
        {gamemode::two_vs_twofr, false, {"a", "b", "c", "d"}, {player, player, player, player}},
        {gamemode::two_vs_two, true, {"a"}, {player, add_ally, empty, empty}},
        {gamemode::two_vs_two, true, {"a", ""}, {player, empty, empty, empty}},
        {gamemode::two_vs_two, false, {"a"}, {player, empty, empty, empty}},
        {gamemode::one_vs_on_fr, false, {"a"}, {player, add_ally}},
        {gamemode::one_vs_on_fr, false, {"a", ""}, {player, empty}},
        {gamemode::one_vs_ons, false, {"a"}, {player, empty}},
    };
    for (const drawing& each : cases) {
        SCOPED_TRACE(testing::Message() << int(each.mode) << " with " << each.netids.size());
        a->lobby.clear();
        a->match.selectedmode = each.mode;
        a->search.iwantinvite = each.iwantinvite;
        // A fresh room for each case. Its size comes from the number of seats expected, so a row
        // cannot ask for more or fewer than the room has.
        a->match.room = {.max_player = std::uint16_t(each.shown.size())};
        for (const std::string& netid : each.netids)
            a->match.room.players.push_back({.netid = netid, .username = netid});
        a->lobby.show_players();
        EXPECT_THAT(seats_of(a), testing::ElementsAreArray(each.shown));
    }

    // Someone else's room offers no seat to fill.
    a->lobby.clear();
    a->match.selectedmode = gamemode::two_vs_twofr;
    // The first seat belongs to "x" and not to the player, which makes the room someone else's:
    // the same mode and count gave "a" three buttons above.
    a->match.room = {.max_player = 4, .players = {{.netid = "x", .username = "x"}}};
    a->lobby.show_players();
    EXPECT_THAT(seats_of(a), ElementsAre(seat::player, seat::empty, seat::empty, seat::empty));
}

// An ally's invitation needs an inviter other than the player; a duel offer is shown to anyone but a guest.
TEST_F(lobby, invitation_cards_are_offered_by_their_own_rules) {
    const room_model room{.room_id = "r", .max_player = 2, .players = {{.netid = "x", .username = "x"}}};
    // An ally's invitation from "" or from "a", the player, is dropped, while a duel from either
    // is shown. The last row repeats a duel that was shown before, but for a guest, who gets none.
    const struct {
        bool duel;
        const char* inviter;
        bool guest, shown;
    } cases[] = {{false, "b", false, true}, {false, "", false, false}, {false, "a", false, false},
                 {true, "b", false, true},  {true, "", false, true},   {true, "a", false, true},
                 {true, "b", true, false}};
    int shown = 0;
    a->invites.on_invite.subscribe(*this, [&](const auto&, const room_model&) { ++shown; });
    for (const auto& each : cases) {
        a.store.set_chksum("quest", each.guest ? 1 : 0);
        const player_model inviter{.username = each.inviter, .name = "N"};
        const int before = shown;
        // Both kinds are handed over as encoded packets, so decoding and the choice of the handler
        // are tested with the rule itself.
        if (each.duel)
            a->connection.receive(encode(to_client::invite_duel{inviter, room}));
        else
            a->connection.receive(encode(to_client::invitefriend{inviter, room}));
        EXPECT_EQ(shown > before, each.shown) << each.duel << ' ' << each.inviter << ' ' << each.guest;
    }
}

// The player's seat is the last that holds its account; with none, seat 0, and the team is kept.
TEST_F(lobby, the_room_info_seats_the_player_at_the_last_seat_with_its_account) {
    // In the first row both seats 1 and 2 hold "a", and the later one wins. In the last no seat
    // does: the index falls to 0, but the team stays "kept" and does not become the "t0" of that
    // seat.
    const struct {
        std::vector<std::string> netids;
        int myindex;
        const char* team;
    } cases[] = {{{"x", "a", "a"}, 2, "t2"}, {{"a", "x"}, 0, "t0"}, {{"x", "y"}, 0, "kept"}};
    for (const auto& each : cases) {
        room_model room{.room_id = "r", .max_player = 4};
        // Seat 0 always has the username "a", whatever its netid, so a search by username would
        // find it and fail the first row, where the answer is seat 2.
        for (std::size_t slot = 0; slot < each.netids.size(); ++slot)
            room.players.push_back({.netid = each.netids[slot],
                                    .username = slot == 0 ? "a" : each.netids[slot],
                                    .teamtag = "t" + std::to_string(slot)});
        a->match.team_tag = "kept";
        a->room.enter("r");
        a->connection.receive(encode(to_client::roominfo{room}));
        EXPECT_EQ(a->match.myindex, each.myindex) << each.myindex;
        EXPECT_EQ(a->match.team_tag, each.team) << each.myindex;
    }
}

TEST_F(lobby, a_duel_waits_for_whoever_accepts) {
    auto& b = bench.add("b");
    std::string offered;
    // Only notes the room's id. The offer is accepted by hand 30 s later, and the match must then
    // be online, so no computer player may have taken the seat meanwhile.
    b->invites.on_invite.subscribe(*this,
                                   [&](const auto&, const room_model& room) { offered = room.room_id; });
    a->search.selected_action_mode = map_kind::new_ground;
    a->search.start_request_duel();
    bench.run_for(30s);
    b->invites.send_accept_invite_room(offered);
    ASSERT_TRUE(bench.all_fighting());
    EXPECT_FALSE(a->match.offline_mode);
    EXPECT_EQ(b.home.scenes().current(), 6);
}

TEST_F(lobby, a_duel_button_cancels_a_running_search_and_asks_for_the_duel_at_the_next_press) {
    // Above the novice limit, so the search is not answered with computer players at once and is
    // still running at the two presses.
    a.store.set_chksum("xp", 10001);
    a.store.set_chksum("dv_disable_bot", 1);
    a.search(gamemode::one_vs_ons);
    bench.run_for(3s);
    // Refused after 3 s, and the refusal must leave the selected mode alone. After 6 s the same
    // button cancels the search and selects the duel and its mode, but starts nothing; the press
    // after that starts it.
    a->search.start_request_duel2v2();
    EXPECT_EQ(a.last_told(), "برای لغو باید 5 ثانیه صبر کنید");
    EXPECT_EQ(a->match.selectedmode, gamemode::one_vs_ons);
    bench.run_for(3s);
    a->search.start_request_duel2v2();
    EXPECT_FALSE(a->search.search_game);
    EXPECT_EQ(a->match.selectedmode, gamemode::two_vs_two);
    EXPECT_EQ(a->search.battlemode, battlegamemode::duel);
    a->search.start_request_duel2v2();
    EXPECT_TRUE(a->search.search_game && a->search.iwant_duel);
}

TEST_F(lobby, requests_allies_and_chat_come_through_the_server) {
    auto& b = bench.add("b");
    // The first name is the one who asks: "b" waits for the answer of "a".
    bench.accounts.requests.insert({"b", "a"});
    a->allies.send_reg_getlistreqfriend();
    bench.run_for(1s);
    EXPECT_TRUE(a->allies.have_fr_req);
    a->allies.send_acceptfriend("b");
    bench.run_for(1s);
    EXPECT_FALSE(a->allies.have_fr_req);
    // The acceptance must reach both sides: "b" is an ally who is online for "a", and the client
    // of "b" knows "a" as an ally too.
    EXPECT_THAT(a.online->friends_mngr.list_freinds, ElementsAre(Field(&pl_data_lite::is_online, true)));
    EXPECT_TRUE(b->allies.chkin_friend("a"));

    std::vector<std::string> heard;
    bool badge = false;
    b->chat.on_world_line.subscribe(*this, [&](const strct_chat_msg& line) {
        heard.push_back(line.MsgText);
        badge = line.have_battlepass;
    });
    a->chat.SendGloabalChat({.MsgText = "hello", .MsgType = chat_type_world});
    // The ban is set between two messages that are otherwise alike, so the first must arrive and
    // the second must not; its sender is told of a block instead.
    a.store.set_chksum("chat_ban", 1);
    a->chat.SendGloabalChat({.MsgText = "again", .MsgType = chat_type_world});
    bench.run_for(1s);
    EXPECT_THAT(heard, ElementsAre("hello"));
    EXPECT_TRUE(badge) << "a world line carries the pass badge";
    EXPECT_THAT(a.last_told(), HasSubstr("مسدود"));
}

// A record replaces every entry of its account, and only a new account adds one.
TEST_F(lobby, a_request_or_an_ally_heard_again_replaces_every_entry_of_its_account) {
    auto& requests = a.online->friends_mngr.list_reqfreinds;
    // The account "b" is there twice, with another between. Its new record must change both
    // entries where they stand, without merging or moving them, and "d" goes to the end, so three
    // entries become four.
    requests = {{.username = "b", .name = "old"}, {.username = "c"}, {.username = "b", .name = "old"}};
    a.hear(to_client::yourlistreg{{.username = "b", .name = "new"}});
    a.hear(to_client::prompt_req{{.username = "d", .name = "asks"}});
    bench.run_for(0.1s);
    EXPECT_THAT(requests, ElementsAre(Field(&pl_data_lite::name, "new"), Field(&pl_data_lite::username, "c"),
                                      Field(&pl_data_lite::name, "new"), Field(&pl_data_lite::name, "asks")));

    a.hear(to_client::yourlistreg{{.username = "c", .name = "later"}});
    // No time passes between the two records, so both wait together. The later one wins and there
    // is still a single entry.
    a.hear(to_client::yourlistreg{{.username = "c", .name = "latest"}});
    bench.run_for(0.1s);
    EXPECT_EQ(std::ranges::count(requests, "c", &pl_data_lite::username), 1);
    EXPECT_EQ(requests[1].name, "latest");
}

// The server's word on waiting requests stands until a request is heard: an ally's acceptance leaves it.
TEST_F(lobby, an_accepted_request_leaves_the_request_dot_as_the_server_set_it) {
    a.hear(to_client::chk_have_frreq{a.name, true});
    bench.run_for(0.1s);
    ASSERT_TRUE(a->allies.have_fr_req);
    // The acceptance adds an ally but says nothing about other requests, so it may not clear the
    // flag that the server has just set.
    a.hear(to_client::promptacceptfreind{{.username = "b", .name = "b"}});
    bench.run_for(0.1s);
    EXPECT_TRUE(a->allies.have_fr_req);
    EXPECT_EQ(a.online->friends_mngr.list_freinds.size(), 1u);
}

TEST_F(lobby, a_battle_leaves_news_of_allies_to_the_menu_and_online_allies_redraw_nothing) {
    auto& b = bench.add("b");
    bench.accounts.requests.insert({"b", "a"});
    // Puts "b" in a battle as far as its client can tell, without playing one.
    b->setup.game_ready = true;
    a->allies.send_reg_chk_have_fr_req();
    bench.run_for(1s);
    EXPECT_TRUE(a->allies.have_fr_req) << "asked for, the server says a request waits";
    a->allies.send_reg_getlistreqfriend();
    bench.run_for(1s);
    // The server passes the acceptance on, but the client of "b" drops it, since its game is
    // ready.
    a->allies.send_acceptfriend("b");
    bench.run_for(1s);
    EXPECT_FALSE(b->allies.chkin_friend("a")) << "the acceptance reached a battle";

    int redrawn = 0;
    // Subscribed after the lists were filled, so only changes made by the request for online
    // allies would count. That answer updates is_online in place and must not ask for a redraw.
    a.online->friends_mngr.on_lists_changed.subscribe(*this, [&] { ++redrawn; });
    a->allies.send_reg_online_frlist();
    bench.run_for(1s);
    EXPECT_THAT(a.online->friends_mngr.list_freinds, ElementsAre(Field(&pl_data_lite::is_online, true)));
    EXPECT_EQ(redrawn, 0);
}

TEST_F(lobby, the_graph_keeps_the_last_thirty_bars) {
    a.store.set_chksum("pl_show_connection", 0.f);
    // Made while the setting is 0, this graph must stay empty even though the setting is turned on
    // right after it.
    ConnectionGraph unwanted(*a.sv);
    a.store.set_chksum("pl_show_connection", 1.f);
    ConnectionGraph graph(*a.sv);
    bench.run_for(10s);
    EXPECT_TRUE(unwanted.activeLineSegments.empty()) << "the wish is read when a graph is made";
    ASSERT_EQ(graph.activeLineSegments.size(), 30u);
    EXPECT_EQ(graph.linePool.size(), 1u) << "the oldest bar went back to the pool";
    // Bars are laid out again as old ones drop out: the oldest stands at 0 and the newest, the
    // thirtieth, at 5 * 29 = 145.
    for (int i = 0; i < 30; ++i)
        EXPECT_FLOAT_EQ(graph.activeLineSegments[i].x, 5.f * float(i));
    EXPECT_EQ(graph.activeLineSegments.back().tint, ConnectionGraph::connectedColor);
    EXPECT_EQ(graph.txt_rtt, fmt::format("{}", a->connection.rtt)) << "the bare figure";

    a->connection.rtt = 50;
    // Jitter is set to zero too, so the height of the next bar follows from the round-trip time of
    // 50 alone.
    a->connection.jitter = 0;
    graph.GenerateLineSegment();
    EXPECT_FLOAT_EQ(graph.activeLineSegments.back().height, 32.5);
    EXPECT_EQ(graph.txt_rtt, "50");

    // After 11 s the client has noticed the cut. The newest bar then has a fixed height and tint,
    // and the text shows -9999 in place of a time.
    a.network.cut = true;
    bench.run_for(11s);
    EXPECT_EQ(graph.activeLineSegments.back().tint, ConnectionGraph::disconnectedColor);
    EXPECT_FLOAT_EQ(graph.activeLineSegments.back().height, 40);
    EXPECT_EQ(graph.txt_rtt, "-9999");
    EXPECT_EQ(graph.txt_number_dc, std::to_string(a->connection.nm_dc));
}

TEST(server_settings, a_game_without_the_settings_file_gets_the_record_from_the_game_server) {
    strct_all_obj record(test_content().items);
    record.set("sv_time_game", "900");
    // The third argument is the record that the bench's game server hands out. The newest version
    // is set high so that the client also counts as outdated.
    online_bench bench(test_content(), {.newest_app_version = 99}, record.to_json());
    auto& a = bench.add("a", false);
    a->connection.disconnect();
    a->settings_feed.force_data_must_recive = true;
    // Two values that the transfer must treat differently: the time is in the record and is
    // replaced by 900, while the port must still be 4321 afterwards.
    a.store.set_chksum("sv_time_game", 1);
    a.store.set_chksum("server_port", "4321");
    bool outdated = false;
    a->connection.on_update_required.subscribe(a, [&] { outdated = true; });

    // The first three are wrong by their numbers: index 3 of 3 chunks, a negative index, and a
    // count of 1 << 30. The last has valid numbers, but its two bytes are no gzip stream. After
    // all four the client must still want the record.
    for (const auto& bad :
         {to_client::allsetting{3, 3, {1}}, {-1, 3, {1}}, {0, 1 << 30, {1}}, {0, 1, {1, 2}}})
        a.hear(bad);
    EXPECT_TRUE(a->settings_feed.force_data_must_recive);
    bench.run_for(4s);
    EXPECT_FALSE(a->settings_feed.force_data_must_recive);
    EXPECT_EQ(a.store.GetInt("sv_time_game", 0), 900);
    EXPECT_EQ(a.store.GetString("server_port", ""), "4321");
    EXPECT_TRUE(outdated);

    a.hear(to_client::setting_float{"anything", 1.5f});
    EXPECT_EQ(a.store.GetString("anything", ""), "1.5");
}

// An outdated app hears so at every registration; a battle that loads goes on all the same.
TEST(server_settings, an_outdated_app_is_told_at_every_registration_and_its_loading_battle_goes_on) {
    online_bench bench(test_content(), {.newest_app_version = 99});
    auto& a = bench.add("a");
    auto& b = bench.add("b");
    int told = 0;
    a->connection.on_update_required.subscribe(a, [&] { ++told; });
    a.search(gamemode::one_vs_ons);
    b.search(gamemode::one_vs_ons);
    // Stops as soon as the battle is ready to load, so that the count taken next leaves out the
    // registrations made in the lobby.
    ASSERT_TRUE(bench.run_until([&] { return a->setup.game_ready; }));
    const int before = told;
    ASSERT_TRUE(bench.all_fighting());
    EXPECT_GT(told, before) << "the battle port's registration";
}

// The text of a record is UTF-8 unless a byte-order mark says otherwise; a payload that does not read fails
// as a decompression, and the transfer as a whole.
TEST(server_settings, a_byte_order_mark_chooses_the_encoding_and_any_failure_is_one_of_decompression) {
    strct_all_obj record(test_content().items);
    record.set("sv_time_game", "654");
    const std::string json = record.to_json();
    bytes utf16le = {0xff, 0xfe}, utf8 = {0xef, 0xbb, 0xbf};
    // Each character becomes two bytes, the low one first and then 0. This is right only for ASCII
    // text.
    for (const char c : json)
        utf16le.insert(utf16le.end(), {std::uint8_t(c), 0});
    utf8.insert(utf8.end(), json.begin(), json.end());
    const std::string not_json = "[1, 2";

    for (const auto& [text, stored] :
         {std::pair{utf16le, true}, {utf8, true}, {bytes(not_json.begin(), not_json.end()), false}}) {
        online_bench bench(test_content());
        auto& a = bench.add("a", false);
        a->connection.disconnect();
        a->settings_feed.force_data_must_recive = true;
        a.store.set_chksum("sv_time_game", 1);
        std::vector<std::string> failures;
        a.devices.log.on_line.subscribe(a, [&](log_level, std::string_view line) {
            if (line.starts_with("Error "))
                failures.emplace_back(line);
        });
        const bytes stream = gzip(text);
        // Chunks of 1000 bytes: a stream of 2500 gives 3, the last with 500. An exact multiple,
        // such as 2000, also gives 3, and the last is then empty.
        const int count = int(stream.size() / 1000) + 1;
        for (int i = 0; i < count; ++i)
            a.hear(
                to_client::allsetting{i, count,
                                      bytes(stream.begin() + i * 1000,
                                            stream.begin() + std::min<int>(stream.size(), (i + 1) * 1000))});
        // A record that does not read must leave no trace: the old value 1 stays and the client
        // goes on wanting the settings.
        EXPECT_EQ(a.store.GetInt("sv_time_game", 0), stored ? 654 : 1);
        EXPECT_EQ(a->settings_feed.force_data_must_recive, !stored);
        if (stored)
            EXPECT_THAT(failures, testing::IsEmpty());
        else
            EXPECT_THAT(failures,
                        ElementsAre("Error during decompression: the settings are not a JSON object",
                                    "Error while reconstructing data: the settings are not a JSON object"));
    }
}

// Chunk 0 begins a transfer anew, so chunks that came before it count for nothing; a failed finish keeps its
// chunks, and the next chunk tries again.
TEST(server_settings, a_transfer_begins_at_chunk_0_and_keeps_what_it_has) {
    strct_all_obj record(test_content().items);
    record.set("sv_time_game", "777");
    const std::string json = record.to_json();
    const bytes stream = gzip(bytes(json.begin(), json.end()));
    // The last part takes what the division leaves over: 1000 bytes are cut into 333, 333 and 334.
    const std::size_t third = stream.size() / 3;
    const bytes parts[] = {bytes(stream.begin(), stream.begin() + third),
                           bytes(stream.begin() + third, stream.begin() + 2 * third),
                           bytes(stream.begin() + 2 * third, stream.end())};
    online_bench bench(test_content());
    auto& a = bench.add("a", false);
    a->connection.disconnect();
    a->settings_feed.force_data_must_recive = true;
    a.store.set_chksum("sv_time_game", 1);
    const auto hear = [&](int index) { a.hear(to_client::allsetting{index, 3, parts[index]}); };

    // All three chunks have come, but chunk 0 came last and threw the other two away, so progress
    // is one third and not complete.
    for (const int index : {1, 2, 0})
        hear(index);
    EXPECT_FLOAT_EQ(a->settings_feed.progress.value_or(-1), 1 / 3.f);
    hear(0);
    EXPECT_FLOAT_EQ(a->settings_feed.progress.value_or(-1), 1 / 3.f) << "a chunk it has";
    hear(1);
    // Chunk 2 completes the count with bytes that do not belong to the stream, so the finish fails
    // and the stored value stays at 1.
    a.hear(to_client::allsetting{2, 3, {1, 2, 3}});
    EXPECT_TRUE(a->settings_feed.force_data_must_recive) << "a broken stream";
    EXPECT_EQ(a.store.GetInt("sv_time_game", 0), 1);
    // Chunk 1 is already there and adds nothing, but it sets off another finish. The broken chunk
    // 2 was kept, so that fails as well, with progress still at 1.
    hear(1);
    EXPECT_TRUE(a->settings_feed.force_data_must_recive) << "tried again with the broken chunk";
    EXPECT_FLOAT_EQ(a->settings_feed.progress.value_or(-1), 1);
    // Chunk 0 clears the broken set, and the good chunk 2 can then take its place.
    for (const int index : {0, 1, 2})
        hear(index);
    EXPECT_FALSE(a->settings_feed.force_data_must_recive);
    EXPECT_EQ(a.store.GetInt("sv_time_game", 0), 777);
}

// From the load on, the server's alerts go to the battle screen's line, and the network warning shows while
// the ready room has no connection, the battle scene not built yet.
TEST_F(lobby, a_ready_room_takes_alerts_and_the_network_warning_from_the_load_on) {
    auto& b = bench.add("b");
    a.hear(to_client::alert{"in the menu"});
    EXPECT_EQ(a.last_told(), "in the menu");
    a.search(gamemode::one_vs_ons);
    b.search(gamemode::one_vs_ons);
    // Stops between the menu and the battle: the room is ready but the scene is not yet built,
    // which is the span under test.
    ASSERT_TRUE(bench.run_until([&] { return a->setup.game_ready; }));
    a.hear(to_client::alert{"loading"});
    EXPECT_THAT(a.hud_told, ElementsAre("loading"));
    // The alert went to one place only: the menu's last message is still the earlier one.
    EXPECT_EQ(a.last_told(), "in the menu");

    a.network.cut = true;
    ASSERT_TRUE(bench.run_until([&] { return a->net_warning(); }, 10s));
    // Makes sure that the warning came up during the load. Had the scene been ready already, the
    // check above would prove nothing about this span.
    EXPECT_FALSE(a->setup.scene_ready());
    a.network.cut = false;
    ASSERT_TRUE(bench.all_fighting());
    EXPECT_FALSE(a->net_warning());
    a.hear(to_client::alert{"fighting"});
    EXPECT_THAT(a.hud_told, ElementsAre("loading", "fighting"));
}

} // namespace
} // namespace vx
