/*
 * Plays named clients against the relay hub and checks what it tells them outside a battle: proof
 * of account, room search and filling, private rooms, duels, allies, chat and settings. A test
 * puts its accounts into `accounts`, connects clients, sends with `say`, moves the clock with
 * `pass`, and reads the answers with `take` and `receivers`. Both use up what they read, so a
 * check sees what has come since the last one, and their order matters. Expected times count from
 * 10:00:00 at the start of a test, plus what was passed.
 */
#include "protocol/connection_notice.h"
#include "protocol/gzip.h"
#include "server/relay/relay_bench.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

namespace vx::relaying {
namespace {

// GoogleTest builds a new fixture for each test, so accounts, rooms and the clock don't carry over
// from one to the next.
struct relay_lobby : testing::Test, relay_bench {
    // Gives the id from the hub's answer; `at(0)` throws, and so fails the test, if no room was
    // opened. With `friendly` false the room can later be opened to opponents by `unprivate`.
    std::string open_private(const std::string& who, std::uint16_t size, bool friendly) {
        say(who, to_server::findroomfriendly{request(size, 0, friendly)});
        return take<to_client::yourfriendlyroom>(who).at(0).room_id;
    }

    // The host must be connected already; the ally is connected here. The alliance is entered
    // first because the hub passes no invitation on to a stranger. The ally accepts with the id
    // out of the invitation that it received, so a lost invitation fails here and not in a later
    // check.
    void bring(const std::string& host, const std::string& ally, const std::string& room_id) {
        accounts.alliances.emplace(host, ally);
        connect(ally);
        say(host, to_server::invitefriend{.room = {.room_id = room_id}, .invited = ally});
        say(ally, to_server::acceptinvite{take<to_client::invitefriend>(ally).at(0).room.room_id});
    }

    // Gives each player's netid and the last character of the team tag, in the order of the
    // record: "a0d1" is a in team0, then d in team1. Throws if `who` gets no record of that room.
    std::string seating(const std::string& who, const std::string& room_id) {
        std::string slots;
        const room_model record = poll(who, room_id).value();
        for (const player_model& player : record.players)
            slots += player.netid + player.teamtag.back();
        return slots;
    }
};

// Each connection is told its id as it is made, and the others of its room hear when it has gone; nobody
// else does.
TEST_F(relay_lobby, a_connection_hears_its_id_and_its_room_hears_when_it_goes) {
    // Empties the client's notices as it reads them, so a second call gives only what came in
    // between.
    const auto heard = [&](const std::string& who) {
        std::vector<std::pair<connection_notice::kind, std::uint16_t>> told;
        for (const bytes& each : std::exchange(notices[links.at(who)], {}))
            told.emplace_back(connection_notice::decode(each)->what, connection_notice::decode(each)->id);
        return told;
    };
    using enum connection_notice::kind;
    for (const char* who : {"a", "b", "c"}) {
        connect(who);
        // The `heard` inside `decltype` is not evaluated, so the notices are taken once.
        EXPECT_EQ(heard(who), (decltype(heard(who)){{your_id, wire_id(links.at(who))}}));
    }
    const std::string room_id = open_private("a", 2, true);
    bring("a", "b", room_id);
    // Read while b is still connected, to compare with the id in the notice that follows the cut.
    const std::uint16_t b = wire_id(links.at("b"));
    cut("b");
    EXPECT_EQ(heard("a"), (decltype(heard("a")){{client_left, b}}));
    EXPECT_TRUE(heard("c").empty());
}

// Neither a search before registering nor one after a pass made with a wrong token is answered;
// the alert is all that a gets, and after 31 s the connection is closed.
TEST_F(relay_lobby, only_a_proved_account_is_served) {
    add("a");
    open("a");
    say("a", to_server::findroom{request(2)});
    say("a", to_server::register_{.player = {.username = "a"}, .pass = pass_of("a", "token-b")});
    say("a", to_server::findroom{request(2)});
    EXPECT_EQ(receivers<to_client::alert>(), "a");
    EXPECT_TRUE(inboxes[links["a"]].empty());
    pass(31s);
    EXPECT_TRUE(closed.contains(links["a"]));

    // A request sent right behind the registration waits for it.
    open("a");
    // Kept in a variable so that the very same registration can be sent again from another
    // connection below.
    const auto heard = to_server::register_{.player = {.username = "a"}, .pass = pass_of("a")};
    hub.received(links["a"], encode(heard));
    say("a", to_server::findroom{request(2)});
    // One `registered` and one `youroom`, both for a, make "aa".
    EXPECT_EQ(receivers<to_client::registered>() + receivers<to_client::youroom>(), "aa");

    // Whoever heard that registration on the way cannot repeat it.
    open("b");
    hub.received(links["b"], encode(heard));
    pass(0s);
    EXPECT_EQ(receivers<to_client::alert>(), "b");
    // Nor use a pass before its owner: it is good only on the connection that it was made for.
    open("a");
    // c presents a's pass first and gets the alert, then a registers with it: "c" and "a" make
    // "ca". So a failed try elsewhere must not use the pass up for its owner.
    const auto waylaid = to_server::register_{.player = {.username = "a"}, .pass = pass_of("a")};
    open("c");
    hub.received(links["c"], encode(waylaid));
    hub.received(links["a"], encode(waylaid));
    pass(0s);
    EXPECT_EQ(receivers<to_client::alert>() + receivers<to_client::registered>(), "ca");

    // The account is looked up again every 30 s for as long as it stays.
    pass(32s);
    // 32 s is just past one lookup, which finds the token still there; the next 32 s cover the
    // lookup that no longer does.
    EXPECT_FALSE(closed.contains(links["a"]));
    accounts.tokens.erase("a"); // banned
    pass(32s);
    EXPECT_TRUE(closed.contains(links["a"]));
}

// A wrong pass is told to sign in again; a banned player, whom that would not help, is told of the ban.
TEST_F(relay_lobby, a_banned_player_is_told_of_the_ban_not_to_sign_in_again) {
    add("a");
    add("b");
    accounts.barred.insert("b");
    open("a");
    say("a", to_server::register_{.player = {.username = "a"}, .pass = pass_of("a", "token-x")});
    connect("b");
    pass(31s);
    // The first text says that entry to the game server was refused and asks the player to sign in
    // again; the second says that the account is blocked.
    EXPECT_EQ(take<to_client::alert>("a").at(0).text,
              "ورود به سرور بازی پذیرفته نشد. لطفا دوباره وارد حساب خود شوید");
    EXPECT_EQ(take<to_client::alert>("b").at(0).text, "حساب شما مسدود شده است");
    EXPECT_EQ(receivers<to_client::registered>(), "");
    EXPECT_TRUE(closed.contains(links["a"]));
    EXPECT_TRUE(closed.contains(links["b"]));
}

// a waits in a room for two on the default map. b differs in size and c in map, so neither may
// join it; d asks for the same and fills it.
TEST_F(relay_lobby, rooms_are_matched_by_size_and_map_and_filled_from_the_account) {
    add("a").player.xp = 500;
    for (const char* who : {"a", "b", "c", "d"})
        connect(who);
    const std::string id = search("a", 2);
    EXPECT_NE(search("b", 4), id);
    EXPECT_NE(search("c", 2, 1), id);
    EXPECT_FALSE(poll("a", id)->room_ready);
    // Someone outside the room gets a record, but without its players.
    EXPECT_TRUE(poll("d", id)->players.empty());
    // A size of 3, a map number of 3 and a request without players are each refused, so no
    // `youroom` follows.
    for (const room_model& unsound : {request(3), request(2, 3), room_model{.max_player = 2}})
        say("d", to_server::findroom{unsound});
    EXPECT_EQ(receivers<to_client::youroom>(), "");

    EXPECT_EQ(search("d", 2), id);
    EXPECT_EQ(seating("a", id), "a0d1");
    const room_model record = *poll("a", id);
    EXPECT_TRUE(record.room_ready);
    EXPECT_EQ(record.players[0].xp, 500);
    EXPECT_EQ(record.players[0].nm_country, 2);
    EXPECT_EQ(record.players[1].damage, 10000);
}

// A room that is still filling loses its player with the connection, so b must not be seated in
// the room that a left behind.
TEST_F(relay_lobby, nobody_is_left_with_a_player_who_has_gone) {
    for (const char* who : {"a", "b", "c"})
        connect(who);
    const std::string first = search("a", 2);
    cut("a");
    const std::string second = search("b", 2);
    EXPECT_NE(second, first);

    // b gives up just as c fills the room.
    search("c", 2);
    say("b", to_server::leaveroom{second});
    // c came second, which would make it team1; once b has left, c moves up to team0 and the room
    // waits for an opponent again.
    EXPECT_EQ(seating("c", second), "c0");
    EXPECT_FALSE(poll("c", second)->room_ready);

    pass(11s);
    connect("a", true);
    EXPECT_FALSE(poll("a", first));
}

// Both clients drop their connections once the room is full, and the room must outlast the 25 s
// until a is back, unlike one that is still filling.
TEST_F(relay_lobby, match_starts_after_the_hand_over_once_everyone_is_waiting) {
    connect("a");
    connect("b");
    const std::string id = search("a", 2);
    search("b", 2);
    cut("a");
    cut("b");
    pass(25s);
    connect("a", true);
    say("a", to_server::ready{id});
    EXPECT_TRUE(take<to_client::ready>("a").at(0).accepted);
    pass(6s);
    connect("b", true);
    say("b", to_server::ready{id});
    // Both have said ready, but a was last heard of 6 s ago. Its next poll shows that it is still
    // waiting and starts the match, at 25 + 6 = 31 s.
    EXPECT_FALSE(poll("b", id)->is_game_start) << "a may have given up";
    EXPECT_EQ(poll("a", id)->start_time, "2026-03-21 10:00:31");

    say("a", to_server::send_time{id});
    EXPECT_EQ(take<to_client::recive_time>("a").at(0).time, "2026-03-21 10:00:31");
    say("a", to_server::roominfo{id});
    EXPECT_EQ(receivers<to_client::roominfo>(), "");
}

// x is no ally of a, so neither accepting uninvited nor an invitation from the host gets it in.
TEST_F(relay_lobby, private_room_takes_only_invited_allies_and_ends_with_its_host) {
    connect("a");
    connect("x");
    const std::string id = open_private("a", 4, true);
    say("x", to_server::acceptinvite{id});
    say("a", to_server::invitefriend{.room = {.room_id = id}, .invited = "x"});
    EXPECT_EQ(receivers<to_client::invitefriend>(), "");
    EXPECT_EQ(take<to_client::acceptinvite>("a").at(0).event, "failed");
    say("a", to_server::unprivate{id});
    // The room is friendly, so even after `unprivate` a stranger's search for the same size
    // doesn't lead to it.
    EXPECT_NE(search("x", 4), id);

    bring("a", "b", id);
    EXPECT_EQ(take<to_client::acceptinvite>("a").at(0).event, "anotherpljoined");
    // In a room for four the ally joins the host's team, where a second player in a room for two
    // would be team1.
    EXPECT_EQ(seating("b", id), "a0b0");
    say("a", to_server::leaveroom{id});
    EXPECT_FALSE(poll("b", id));
}

// Opening the second ranked room merges it into the first: c and d get the first room's id and
// become team1 together.
TEST_F(relay_lobby, two_ranked_pairs_meet_and_stay_together) {
    std::string ids[2];
    for (const int pair : {0, 1}) {
        const std::string host = pair ? "c" : "a";
        connect(host);
        ids[pair] = open_private(host, 4, false);
        bring(host, pair ? "d" : "b", ids[pair]);
        say(host, to_server::unprivate{ids[pair]});
    }
    EXPECT_EQ(take<to_client::youroom>("d").at(0).room_id, ids[0]);
    // The id of the merged room still finds the joint one, for a client that goes on polling with
    // it.
    EXPECT_EQ(seating("d", ids[1]), "a0b0c1d1");
    EXPECT_TRUE(poll("a", ids[0])->room_ready);
}

// Of those connected, g is a guest, m is in a match and x lacks the experience, so a's duel is
// offered to b and c alone.
TEST_F(relay_lobby, duel_goes_to_free_experienced_players_and_the_first_to_accept) {
    for (const char* who : {"a", "b", "c", "g", "m"})
        add(who).player.xp = 20000;
    accounts.profiles["g"].is_guest = true;
    start_match("mn");
    for (const char* who : {"a", "b", "c", "g", "x"})
        connect(who);
    say("a", to_server::req_duel{request(2)});
    const std::string id = take<to_client::youroom>("a").at(0).room_id;
    EXPECT_EQ(receivers<to_client::invite_duel>(), "bc");
    say("c", to_server::acceptinvite{id});
    say("b", to_server::acceptinvite{id});
    EXPECT_EQ(seating("a", id), "a0c1");
    // c took the only free seat, so b, accepting later, gets an alert in place of a room.
    EXPECT_EQ(receivers<to_client::alert>(), "b");
}

TEST_F(relay_lobby, allies_are_listed_for_the_connections_own_account) {
    for (const char* who : {"a", "b", "c"})
        connect(who);
    add("z");
    accounts.alliances = {{"a", "z"}};
    accounts.requests = {{"b", "a"}};
    // c names a's account in both messages. The hub goes by the connection, so c gets no list and
    // the request from b to a stays open.
    say("c", to_server::getmylistreq{"a"});
    say("c", to_server::sendacceptfriend{"a", "b"});
    say("a", to_server::getmylistreq{});
    EXPECT_EQ(receivers<to_client::yourlistreg>(), "a");

    say("a", to_server::sendacceptfriend{"a", "b"});
    EXPECT_EQ(receivers<to_client::promptacceptfreind>(), "b");
    say("a", to_server::sendregfrlist{});
    const auto online = take<to_client::yourfrlist>("a");
    // a now has two allies, b and z, but z has not connected, so only b is listed.
    ASSERT_EQ(online.size(), 1u);
    EXPECT_EQ(online[0].player.username, "b");
    say("b", to_server::sendremovefr{"b", "a"});
    // Accepting made a second alliance and b's removal took it away again, which leaves the one
    // between a and z.
    EXPECT_EQ(accounts.alliances.size(), 1u);
}

// Of the four links only the one from guest-7 to a is taken; one to b's account, one from an empty
// name and one from a to itself are refused. The outcome is read from the log, so the default
// logger is swapped for one that keeps its last 8 lines, and put back before the checks.
TEST_F(relay_lobby, an_account_link_is_taken_only_for_the_senders_own_account) {
    const auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
    const auto kept = spdlog::default_logger();
    const auto logger = std::make_shared<spdlog::logger>("relay", sink);
    logger->set_level(spdlog::level::info);
    spdlog::set_default_logger(logger);
    connect("a");
    for (const auto& [from, to] : {std::pair("guest-7", "a"), {"guest-7", "b"}, {"", "a"}, {"a", "a"}})
        say("a", to_server::link{from, to});
    spdlog::set_default_logger(kept);

    const auto lines = sink->last_formatted();
    const auto count = [&](const char* text) {
        return std::ranges::count_if(lines,
                                     [&](const std::string& line) { return line.find(text) != line.npos; });
    };
    EXPECT_EQ(count("links guest-7 to its account"), 1);
    EXPECT_EQ(count("a link must lead from another account"), 3);
}

TEST_F(relay_lobby, world_chat_is_signed_by_the_server_and_reports_quote_real_lines) {
    add("m").chat_banned = true;
    add("g").is_guest = true;
    for (const char* who : {"a", "g", "m"})
        connect(who);
    // The claimed sender and admin mark must not reach the readers: the line arrives under the
    // connection's own account, with `is_admin` false.
    for (const char* who : {"a", "g", "m"})
        say(who, to_server::chat_msg{
                     {.SenderId = "boss", .is_admin = true, .MsgText = "سلام", .MsgType = "World"}});
    // World chat is also read by the guest and by the player who is banned from writing.
    EXPECT_EQ(receivers<to_client::chat_msg>(), "agm");

    pass(5s);
    connect("b");
    // b connected after the line was said and gets it from the history. `MsgTime` is when it was
    // said, `svTime` when it was sent to b, 5 s later.
    strct_chat_msg line = take<to_client::chat_msg>("b").at(0).line;
    EXPECT_EQ(line.SenderId, "a");
    EXPECT_FALSE(line.is_admin);
    EXPECT_EQ(line.MsgTime + line.svTime, "2026-03-21 10:00:002026-03-21 10:00:05");

    // A repeated report counts once, and one whose text differs from what was said is not passed
    // on, so three reports leave one.
    say("b", to_server::report_chat_msg{"b", line});
    say("b", to_server::report_chat_msg{"b", line});
    line.MsgText = "made up";
    say("b", to_server::report_chat_msg{"b", line});
    ASSERT_EQ(accounts.reports.size(), 1u);
    EXPECT_EQ(accounts.reports[0].second.MsgText, "سلام");
}

TEST_F(relay_lobby, chat_lines_reach_the_readers_without_controls) {
    connect("a");
    connect("b");
    using namespace std::string_literals;
    // The `s` suffix keeps what follows the `\0`; a plain literal would end there.
    say("a", to_server::chat_msg{
                 {.MsgText = "\u202Egnp.exe\r\nadmin:\x1b[2J\0ok\u2066\x7f"s, .MsgType = "World"}});
    // The carriage return and the line feed become a space each, hence two spaces. The escape, the
    // NUL, the delete and the direction marks vanish, while the printable "[2J" behind the escape
    // stays.
    EXPECT_EQ(take<to_client::chat_msg>("b").at(0).line.MsgText, "gnp.exe  admin:[2Jok");
    // Nothing is left of this line once the controls are gone, so it isn't sent and its writer
    // gets an alert.
    say("a", to_server::chat_msg{{.MsgText = "\x1b\u202e\u2067"s, .MsgType = "World"}});
    EXPECT_TRUE(take<to_client::chat_msg>("b").empty());
    EXPECT_EQ(receivers<to_client::alert>(), "a");
}

TEST_F(relay_lobby, an_account_sends_a_minute_of_chat_lines_at_once_and_then_one_each_three_seconds) {
    connect("a");
    connect("b");
    // Returns how many lines reached b: 1 if the line was let through, 0 if it was held back.
    const auto say_line = [&](int n) {
        say("a", to_server::chat_msg{{.MsgText = "line " + std::to_string(n), .MsgType = "World"}});
        return take<to_client::chat_msg>("b").size();
    };
    // 20 lines are a minute's worth at one each 3 s. The clock stands still here, so none is
    // earned back and the 21st is refused.
    for (int n = 0; n < 20; ++n)
        ASSERT_EQ(say_line(n), 1u) << n;
    take<to_client::alert>("a");
    EXPECT_EQ(say_line(20), 0u);
    ASSERT_EQ(take<to_client::alert>("a").size(), 1u);
    // Others are not held back.
    take<to_client::chat_msg>("a");
    say("b", to_server::chat_msg{{.MsgText = "hi", .MsgType = "World"}});
    EXPECT_EQ(take<to_client::chat_msg>("a").size(), 1u);
    // b hears its own line too; left unread, it would be counted by the next `say_line`.
    take<to_client::chat_msg>("b");
    pass(3s);
    // 3 s earn exactly one line, so the second in a row is refused again.
    EXPECT_EQ(say_line(21), 1u);
    EXPECT_EQ(say_line(22), 0u);
}

TEST_F(relay_lobby, changed_settings_reach_the_menus_but_not_a_running_match) {
    connect("a");
    start_match("mn");
    std::string noise;
    // Random digits compress badly, so the packed settings need more than one chunk. The generator
    // has its default seed and gives the same text on each run.
    for (std::minstd_rand random; noise.size() < 5000;)
        noise += std::to_string(random());
    accounts.settings = R"({"chat_lock":1,"sv_version_setting":2.5,"noise":")" + noise + "\"}";
    pass(32s);
    EXPECT_EQ(take<to_client::setting_float>("a").at(0).value, 2.5f);
    // m and n are connected as well, but in a match, so a alone hears of the change.
    EXPECT_EQ(receivers<to_client::setting_int>(), "a");
    say("a", to_server::chat_msg{{.MsgText = "hi", .MsgType = "World"}});
    // `chat_lock` is on now, so a's line reaches nobody, a included.
    EXPECT_EQ(receivers<to_client::chat_msg>(), "");

    connect("b");
    bytes stream;
    // A new connection gets the whole settings as one gzip stream cut into chunks, which unpack
    // only once joined in order. The last one carries the number of chunks.
    const auto chunks = take<to_client::allsetting>("b");
    for (const auto& each : chunks)
        stream.insert(stream.end(), each.chunk.begin(), each.chunk.end());
    ASSERT_GT(chunks.size(), 1u);
    EXPECT_EQ(chunks.back().count, std::ssize(chunks));
    EXPECT_EQ(gunzip(stream, 1 << 20), bytes(accounts.settings.begin(), accounts.settings.end()));
}

} // namespace
} // namespace vx::relaying
