// The server as an operator meets it: its config file, its ports, TLS, its commands, and being killed.
#include "server/web/web_bench.h"
#include "support/child_process.h"

namespace vx {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct server_program : testing::Test, web_caller {
    void configure(const std::string& more = "") {
        std::ofstream file(config_file);
        if (!empty.postgresql.empty())
            file << "postgresql = '" << empty.postgresql << "'\n";
        file << "game.port = 0\nweb.port = " << port << '\n' << more << '\n';
    }

    void launch() {
        const auto address_file = folder.path / "server-data/server-address.json";
        std::filesystem::remove(address_file);
        program.emplace(std::vector<std::string>{binary, "--config", config_file});
        for (int waited = 0; waited < 3000 && !std::filesystem::exists(address_file); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        address = server_address::from_text(file_text(address_file));
    }

    int command(std::vector<std::string> words) const {
        words.insert(words.begin(), {binary, "--config", config_file});
        return child_process(words).wait();
    }

    scratch_folder folder;
    const server_config empty = config_with_empty_database(folder.path);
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
                    const std::string match = std::to_string(each.acknowledged);
                    if (report(each.player, web_operation::match_start, match).body != "start" ||
                        report(each.player, web_operation::match_lost, match, {{"xp", "0"}}).body !=
                            "updated")
                        return;
                }
            });
        for (int waited = 0; waited < 10000 && writers[0].acknowledged < round * 5; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        program->end(SIGKILL);
        threads.clear();
        ASSERT_GE(writers[0].acknowledged, round * 5);

        launch();
        for (const writer& each : writers) {
            const web_answer record = operation(each.player, web_operation::player_record);
            const int losses = record["loosecount"].integer();
            EXPECT_THAT(losses - each.acknowledged, testing::AnyOf(0, 1));
            EXPECT_EQ(std::tuple(record["maxexplodebuilding2"].integer(), record["wincount"].integer(),
                                 record["xp"].integer()),
                      std::tuple(losses > 0 ? 3 : 0, 0, 0));
        }
    }
    EXPECT_EQ(program->end(SIGTERM), 0);
}

TEST_F(server_program, serves_tls_and_takes_commands_while_it_runs) {
    trusted_certificate = folder.path / "certificate.pem";
    ASSERT_EQ(
        child_process({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=localhost",
                       "-keyout", folder.path / "key.pem", "-out", trusted_certificate})
            .wait(),
        0);
    configure("public_host = 'localhost'\nweb.tls_certificate = 'certificate.pem'\nweb.tls_key = 'key.pem'\n"
              "settings.sv_last_game_version = 7.6");
    launch();
    EXPECT_THAT(address.web, testing::StartsWith("https://localhost:"));
    const test_player player = guest("sara");
    EXPECT_EQ(operation(player, web_operation::newest_version).body, "7.6");

    EXPECT_EQ(command({"news", "post", "خبر", "متن", "--link", "https://example.org"}), 0);
    EXPECT_EQ(command({"news", "post", "خبر", "متن", "--link", "file:///etc/passwd"}), 1);
    EXPECT_EQ(call_as(player, web_script::news, {{"email", player.id}})["list_news"].items().size(), 1u);
    EXPECT_EQ(command({"clan", "form", "شاهین", player.id}), 0);
    EXPECT_EQ(command({"ban", player.id, "--from", "voice"}), 0);
    EXPECT_EQ(command({"ban", "nobody"}), 1);
    const web_answer record = operation(player, web_operation::player_record);
    EXPECT_NE(record["clan_code"].text(), "");
    EXPECT_EQ(std::pair(record["ban"].integer(), record["voice_ban"].integer()), std::pair(0, 1));
}

TEST_F(server_program, says_what_is_wrong_with_a_config) {
    const std::pair<const char*, const char*> mistakes[] = {
        {"web.prot = 80", "web.prot"},
        {"game.max_clients = 70000", "game.max_clients"},
        {"game.half_open_per_address = 0", "game.half_open_per_address"},
        {"game.threads = 0", "game.threads"},
        {"web.trusted_proxies = ['10.0.0.0/33']", "web.trusted_proxies"},
        {"web.trusted_proxies = ['proxy.example']", "proxy.example"},
        {"web.max_connections_per_address = 0", "web.max_connections_per_address"},
        {"settings.sv_time_gmae = 900", "sv_time_gmae"},
        {"public_host = 'game.example'", "allow_plain_http"},
        {"sms.url = 'http://gateway.example'", "sms.url"},
        {"web.tls_certificate = 'none.pem'\nweb.tls_key = 'none.pem'", "none.pem"}};
    for (const auto& [entry, named] : mistakes) {
        configure(entry);
        EXPECT_THAT([&] { server(read_server_config(config_file)); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(named)));
    }
}

TEST_F(server_program, two_on_one_database_share_keys_and_the_list_but_not_a_port) {
    server_config config = empty;
    const server first(config);
    config.name = "second";
    std::optional<server> second(config);
    address = second->address();
    EXPECT_EQ(address.keys.main, first.address().keys.main);
    const test_player player = guest("sara");

    address = first.address();
    const auto listed = [&] {
        return json_value::parse(operation(player, web_operation::game_servers).body)->items();
    };
    EXPECT_EQ(operation(player, web_operation::check_player).body, "load_data");
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed()[1]["server_port"].text(), std::to_string(second->game_port()));
    second.reset();
    EXPECT_EQ(listed().size(), 1u);

    config.web_port = first.web_port();
    EXPECT_THAT([&] { server{config}; }, ThrowsMessage<std::runtime_error>(HasSubstr("cannot listen")));
}

} // namespace
} // namespace vx
