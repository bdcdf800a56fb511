// The server as an operator meets it: its config file, its ports, TLS, its commands, and being killed.
#include "server/relay/raw_client.h"
#include "server/web/web_bench.h"
#include "support/child_process.h"

#include <list>

namespace vx {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Runs the real server binary as a child process in a scratch folder. A test calls configure, then
// launch, and then talks to the server at the inherited address. The order of the fields matters:
// the config and its path are built from folder, and program, declared last, is destroyed before
// the folder is.
struct server_program : testing::Test, web_caller {
    void configure(const std::string& more = "") {
        // Opening the file empties it, so each call replaces the whole config.
        std::ofstream file(config_file);
        if (!empty.postgresql.empty())
            file << "postgresql = '" << empty.postgresql << "'\n";
        // Game port 0 leaves the choice to the system, while the web port is picked once per test
        // and stays the same over a relaunch.
        file << "game.port = 0\nweb.port = " << port << '\n' << more << '\n';
    }

    void launch() {
        const auto address_file = folder.path / "server-data/server-address.json";
        // A killed server leaves its address file behind. If it stayed, the wait below would end
        // at once, before the new server is up.
        std::filesystem::remove(address_file);
        program.emplace(std::vector<std::string>{binary, "--config", config_file});
        // Polls for at most 3000 times 10 ms, which is 30 seconds.
        for (int waited = 0; waited < 3000 && !std::filesystem::exists(address_file); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        address = server_address::from_text(file_text(address_file));
    }

    // Runs the same binary once more with the same config file and returns its exit status. The
    // server may be running meanwhile.
    int command(std::vector<std::string> words) const {
        words.insert(words.begin(), {binary, "--config", config_file});
        return child_process(words).wait();
    }

    scratch_folder folder;
    // When postgresql is empty here, the tests run on SQLite and configure leaves the setting out.
    const server_config empty = config_with_empty_database(folder.path);
    // Takes the test's own path and swaps the last part, so the server binary must lie in the same
    // folder as the test.
    const std::string binary =
        std::filesystem::read_symlink("/proc/self/exe").replace_filename("vantorix-server");
    const std::string config_file = folder.path / "server.toml";
    const int port = loopback_socket::free_port();
    std::optional<child_process> program;
};

TEST_F(server_program, being_killed_under_writes_loses_nothing_that_was_acknowledged) {
    configure();
    launch();
    struct writer {
        test_player player;
        // Atomic, since the writer's thread counts up while the main thread polls it.
        std::atomic<int> acknowledged = 0;
    } writers[4];
    for (writer& each : writers)
        each.player = guest("writer");

    for (int round = 1; round <= 3; ++round) {
        std::vector<std::jthread> threads;
        for (writer& each : writers)
            threads.emplace_back([&] {
                // A match that the kill cut short is sent again in the next round, as the game would. Losses,
                // since a win needs the time that a match takes.
                for (;; ++each.acknowledged) {
                    // The count names the match and goes up only after both reports are
                    // acknowledged, so a match that was cut short keeps its name.
                    const std::string match = std::to_string(each.acknowledged);
                    if (report(each.player, web_operation::match_start, match).body != "start" ||
                        report(each.player, web_operation::match_lost, match, {{"xp", "0"}}).body !=
                            "updated")
                        return;
                }
            });
        // Waits up to ten seconds until the first writer has 5, 10 or 15 matches behind it, so
        // that the kill falls amid writes.
        for (int waited = 0; waited < 10000 && writers[0].acknowledged < round * 5; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        program->end(SIGKILL);
        // Destroying a jthread joins it. This has to come before the relaunch: the counts stand
        // still from here on, and no writer of this round can reach the new server.
        threads.clear();
        ASSERT_GE(writers[0].acknowledged, round * 5);

        launch();
        for (const writer& each : writers) {
            const web_answer record = operation(each.player, web_operation::player_record);
            const int losses = record["loosecount"].integer();
            // The kill may fall after a loss was stored but before its answer arrived. With 5
            // acknowledged the record may say 5 or 6, but never 4. The difference must not grow
            // over the rounds either, so a match that is sent again may not count twice.
            EXPECT_THAT(losses - each.acknowledged, testing::AnyOf(0, 1));
            // A loss reported as soon as its match began destroyed nothing, whatever the report says.
            EXPECT_EQ(std::tuple(record["maxexplodebuilding2"].integer(), record["wincount"].integer(),
                                 record["xp"].integer()),
                      std::tuple(0, 0, 0));
        }
    }
    // Asked to stop in an orderly way, the server has to exit with status 0.
    EXPECT_EQ(program->end(SIGTERM), 0);
}

TEST_F(server_program, serves_tls_and_takes_commands_while_it_runs) {
    trusted_certificate = folder.path / "certificate.pem";
    // The certificate is self-signed, so the caller is told to trust this very file. Its name,
    // localhost, is the public_host configured below.
    ASSERT_EQ(
        child_process({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=localhost",
                       "-keyout", folder.path / "key.pem", "-out", trusted_certificate})
            .wait(),
        0);
    // The certificate and the key are named without a folder, and both lie beside the config file.
    configure("public_host = 'localhost'\nweb.tls_certificate = 'certificate.pem'\nweb.tls_key = 'key.pem'\n"
              "settings.sv_last_game_version = 7.6");
    launch();
    EXPECT_THAT(address.web, testing::StartsWith("https://localhost:"));
    const test_player player = guest("sara");
    EXPECT_EQ(operation(player, web_operation::newest_version).body, "7.6");

    EXPECT_EQ(command({"news", "post", "خبر", "متن", "--link", "https://example.org"}), 0);
    EXPECT_EQ(command({"news", "post", "خبر", "متن", "--link", "file:///etc/passwd"}), 1);
    // One item only: the post with the file link was refused and left nothing in the list.
    EXPECT_EQ(call_as(player, web_script::news, {{"email", player.id}})["list_news"].items().size(), 1u);
    EXPECT_EQ(command({"clan", "form", "شاهین", player.id}), 0);
    EXPECT_EQ(command({"ban", player.id, "--from", "voice"}), 0);
    EXPECT_EQ(command({"ban", "nobody"}), 1);
    const web_answer record = operation(player, web_operation::player_record);
    EXPECT_NE(record["clan_code"].text(), "");
    // A ban from voice sets its own flag and leaves the player free to play.
    EXPECT_EQ(std::pair(record["ban"].integer(), record["voice_ban"].integer()), std::pair(0, 1));
}

// A server that goes down never ends the matches that it relayed; they must not hold up the players' next
// results, which would wait for the game server's word on a match that it can no longer give.
TEST_F(server_program, a_restart_ends_the_matches_that_went_down_with_it) {
    configure();
    launch();
    const test_player a = guest("a"), b = guest("b");
    // The config asks for game port 0, so the real port has to be read from the server list, which
    // gives it as text.
    const auto port = static_cast<std::uint16_t>(std::stoi(
        json_value::parse(operation(a, web_operation::game_servers).body)->items()[0]["server_port"].text()));
    {
        // The clients and the database connection live only in this block, so they are closed
        // before the server starts again.
        raw_client first(port, a.id, a.token), second(port, b.id, b.token);
        // Both ask for a room for two, so the server can put them together.
        for (raw_client* player : {&first, &second})
            player->say(to_server::findroom{{.max_player = 2, .players = {{}}}});
        const std::string room = first.next<to_client::youroom>().room_id;
        second.next<to_client::youroom>();
        for (raw_client* player : {&first, &second})
            player->say(to_server::ready{room});
        for (raw_client* player : {&first, &second})
            player->next<to_client::ready>();
        report(a, web_operation::match_start, "relayed");
        // Until the game server has written the match down, a win of it would count as one against computers.
        storage::database watching(empty.postgresql.empty()
                                       ? (folder.path / "server-data/vantorix.sqlite").string()
                                       : empty.postgresql);
        // Counts the rows of matches that have not ended. The one room with its two players is
        // expected to give two of them.
        const auto running = [&] {
            return watching.read([](storage::transaction& t) {
                return t.value<int>("select count(*) from relayed_matches where ended_at = 0").value_or(0);
            });
        };
        for (int waited = 0; waited < 3000 && running() < 2; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(running(), 2);
        // SIGKILL leaves the server no chance to write down that the matches ended, so their rows
        // still say ended_at = 0 at the next start.
        program->end(SIGKILL);
    }
    launch();
    // The matches of its last run end at the latest when it starts again, before the next match begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The claim to the match that went down is answered and turned down, not left waiting for a
    // result.
    EXPECT_EQ(report(a, web_operation::match_won, "relayed").body, "no_match");
    // The next match, against computer players, counts as soon as it is due.
    report(a, web_operation::match_start, "computers");
    const web_answer won = report(a, web_operation::match_won, "computers", {{"play_time", "1"}});
    // Status and body are joined into one text so that a failure shows both.
    EXPECT_EQ(std::to_string(won.status) + " " + won.body, "200 updated");
    EXPECT_EQ(program->end(SIGTERM), 0);
}

TEST_F(server_program, says_what_is_wrong_with_a_config) {
    // Pairs a config entry with a text that the error must contain. That is usually the key, but a
    // proxy that is no network is named by its value, and a public host without TLS by the setting
    // that would permit it. The misspelt keys show that an unknown name is an error and is not
    // passed over.
    const std::pair<const char*, const char*> mistakes[] = {
        {"web.prot = 80", "web.prot"},
        {"game.max_clients = 70000", "game.max_clients"},
        {"game.half_open_per_address = 0", "game.half_open_per_address"},
        {"game.unregistered_per_address = 0", "game.unregistered_per_address"},
        {"game.threads = 0", "game.threads"},
        {"web.trusted_proxies = ['10.0.0.0/33']", "web.trusted_proxies"},
        {"web.trusted_proxies = ['proxy.example']", "proxy.example"},
        {"web.max_connections_per_address = 0", "web.max_connections_per_address"},
        {"web.code_networks_per_contact = -1", "web.code_networks_per_contact"},
        {"web.writes_per_account_minute = -1", "web.writes_per_account_minute"},
        {"game.chat_lines_per_minute = -1", "game.chat_lines_per_minute"},
        {"settings.sv_time_gmae = 900", "sv_time_gmae"},
        {"public_host = 'game.example'", "allow_plain_http"},
        {"sms.url = 'http://gateway.example'", "sms.url"},
        {"web.tls_certificate = 'none.pem'\nweb.tls_key = 'none.pem'", "none.pem"}};
    for (const auto& [entry, named] : mistakes) {
        configure(entry);
        // Reading the config and building the server are both inside the lambda, since a mistake
        // may come to light in either.
        EXPECT_THAT([&] { server(read_server_config(config_file)); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(named)));
    }
}

TEST_F(server_program, two_on_one_database_share_keys_and_the_list_but_not_a_port) {
    server_config config = empty;
    // These servers run inside the test process and differ only in their names.
    const server first(config);
    config.name = "second";
    // Optional, so that the second server can be taken down while the first goes on.
    std::optional<server> second(config);
    address = second->address();
    EXPECT_EQ(address.keys.main, first.address().keys.main);
    const test_player player = guest("sara");

    // The player registered with the second server, but from here on the calls go to the first,
    // which must know the player through the shared database.
    address = first.address();
    const auto listed = [&] {
        return json_value::parse(operation(player, web_operation::game_servers).body)->items();
    };
    EXPECT_EQ(operation(player, web_operation::check_player).body, "load_data");
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed()[1]["server_port"].text(), std::to_string(second->game_port()));
    // Destroying a server takes it off the list at once, with no time to wait for it to lapse.
    second.reset();
    EXPECT_EQ(listed().size(), 1u);

    // The first server still listens on this port, so a third one that asks for it has to fail.
    config.web_port = first.web_port();
    EXPECT_THAT([&] { server{config}; }, ThrowsMessage<std::runtime_error>(HasSubstr("cannot listen")));
}

// Where one host is outgrown, each further one runs a server of its own on the same database.
TEST_F(server_program, two_programs_on_one_database_match_their_own_players_and_book_each_result_once) {
    // The programs below have folders of their own and share only the PostgreSQL database and the
    // key file.
    if (empty.postgresql.empty())
        GTEST_SKIP() << "for PostgreSQL only, as tools/deep/shared_database.sh runs it";
    // Adding to a list never moves the elements already in it, so the running processes stay where
    // they are.
    std::list<child_process> programs;
    // Starts a program in a folder of its own and waits up to 30 seconds for its address file.
    // Both configs name the key file relative to their folders, so they mean the same one.
    const auto start = [&](const std::string& name) {
        const auto own = folder.path / name;
        std::filesystem::create_directories(own);
        std::ofstream(own / "server.toml") << "postgresql = '" << empty.postgresql << "'\nname = '" << name
                                           << "'\nweb.port = " << loopback_socket::free_port()
                                           << "\ngame.port = 0\nkey_file = '../shared.key'\n";
        programs.emplace_back(std::vector<std::string>{binary, "--config", own / "server.toml"});
        const auto address_file = own / "server-data/server-address.json";
        for (int waited = 0; waited < 3000 && !std::filesystem::exists(address_file); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return server_address::from_text(file_text(address_file));
    };
    const server_address on_first = start("first");
    const server_address on_second = start("second");
    address = on_first;
    // All four register with the first program, although c and d will play on the second.
    const test_player a = guest("a"), b = guest("b"), c = guest("c"), d = guest("d");
    std::map<std::string, std::uint16_t> game_port;
    const json_value servers = *json_value::parse(operation(a, web_operation::game_servers).body);
    for (const json_value& listed : servers.items())
        game_port[listed["uid"].text()] = static_cast<std::uint16_t>(std::stoi(listed["server_port"].text()));
    // Indexing the map with an unknown name would quietly add port 0, so the number of servers is
    // checked before the lookups below.
    ASSERT_EQ(game_port.size(), 2u);

    // Each pair searches on its own server at the same time, and meets only its own.
    struct pair {
        raw_client first, second;
        std::string room;
    };
    pair pairs[] = {{{game_port["first"], a.id, a.token}, {game_port["first"], b.id, b.token}, {}},
                    {{game_port["second"], c.id, c.token}, {game_port["second"], d.id, d.token}, {}}};
    // All four searches are sent before any answer is read, so a player could be matched across
    // the servers if they shared one queue.
    for (pair& each : pairs)
        for (raw_client* player : {&each.first, &each.second})
            player->say(to_server::findroom{{.max_player = 2, .players = {{}}}});
    for (pair& each : pairs) {
        each.room = each.first.next<to_client::youroom>().room_id;
        EXPECT_EQ(each.second.next<to_client::youroom>().room_id, each.room);
        for (raw_client* player : {&each.first, &each.second})
            player->say(to_server::ready{each.room});
        for (raw_client* player : {&each.first, &each.second})
            player->next<to_client::ready>();
        // The result is reported with the server's own view of the room, so that is fetched first.
        each.first.say(to_server::roominfo{each.room});
        const room_model room = *each.first.next<to_client::roominfo>().room;
        // Both players report the winner, as the game does.
        for (raw_client* player : {&each.first, &each.second}) {
            player->say(to_server::send_time{each.room});
            player->say(to_server::sendmatch{room, "team0"});
            player->say(to_server::leaveroom{each.room});
            // Waiting for this answer makes the second player report only after the first has
            // left.
            player->next<to_client::leaveroom>();
        }
    }
    EXPECT_NE(pairs[0].room, pairs[1].room);

    // Each server's matches are in the history as seen from the other, once.
    const auto history = [&](const std::string& on, const test_player& player) {
        // Opens a new connection to the named server. The matches arrive one message at a time,
        // and the one with show set is the last.
        raw_client asking(game_port[on], player.id, player.token);
        asking.say(to_server::sendreqmatch{player.id});
        std::vector<std::string> rooms;
        for (bool last = false; !last;) {
            const auto match = asking.next<to_client::resultmatch>();
            rooms.push_back(match.match.room_id + " " + match.match.winner);
            last = match.show;
        }
        return rooms;
    };
    // Player a played on the first server and is looked up on the second. ElementsAre wants
    // exactly one entry, so a match booked twice would fail here.
    EXPECT_THAT(history("second", a), testing::ElementsAre(pairs[0].room + " team0"));
    EXPECT_THAT(history("first", d), testing::ElementsAre(pairs[1].room + " team0"));

    // Both players tell both web back ends that they won: each result counts once, as the game server saw it.
    for (const server_address& each : {on_first, on_second}) {
        address = each;
        for (const test_player& player : {a, b}) {
            report(player, web_operation::match_start, "shared");
            report(player, web_operation::match_won, "shared");
        }
    }
    const auto wins_and_losses = [&](const test_player& player) {
        const web_answer record = operation(player, web_operation::player_record);
        return std::pair(record["wincount"].integer(), record["loosecount"].integer());
    };
    // Four claims of a win came in, two from each player. The record still shows one win for a and
    // one loss for b, because team0 won in the game server's result and b's own claims do not
    // count.
    EXPECT_EQ(wins_and_losses(a), std::pair(1, 0));
    EXPECT_EQ(wins_and_losses(b), std::pair(0, 1));
    for (child_process& each : programs)
        EXPECT_EQ(each.end(SIGTERM), 0);
}

} // namespace
} // namespace vx
