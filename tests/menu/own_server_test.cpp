// The screens against a server that the game does not run itself: one that sends real mail, and can be down.

#include <gtest/gtest.h>

#include <atomic>

#include "lab/drive/script_commands.h"
#include "server/server.h"
#include "support/child_process.h"
#include "support/scratch_folder.h"

namespace vx {
namespace {

// One table of commands serves the drivers of a test, and the folder holds both the server's files
// and the mail delivered to it.
struct own_server : testing::Test {
    own_server() {
        lab::add_screen_commands(commands);
        lab::add_battle_commands(commands);
        lab::add_account_commands(commands);
    }

    // Runs the lines in order, each by the command found under its text. A script_error is thrown
    // again with the line in front, so a failing test names the step that stopped it; other
    // exceptions pass through as they are.
    void play(lab::driver& game, std::initializer_list<std::string> lines) {
        for (const std::string& each : lines) {
            lab::script_line line(each, each);
            try {
                commands.at(line.text())(game, line);
            } catch (const lab::script_error& error) {
                throw lab::script_error(each + ": " + error.what());
            }
        }
    }

    void prove_address(lab::driver& game) {
        play(game, {"tap email/contact", "type sara@example.org", "tap email/request_code",
                    "wait-gone \"در حال اتصال\"", "tap message/ok", "tap email/code"});
        const auto inbox = folder.path / "mail/new";
        play(game, {"type " + code_sent_to("sara@example.org", inbox), "key enter"});
        // Both profiles prove the same address, so a letter left here could give the second one
        // the first one's code.
        for (const auto& letter : std::filesystem::directory_iterator(inbox))
            std::filesystem::remove(letter);
    }

    scratch_folder folder;
    lab::command_table commands;
};

TEST_F(own_server, a_mailed_account_wins_while_the_server_is_down_and_a_second_profile_finds_one_win) {
    const int port = loopback_socket::free_port();
    const std::string smtp_address = "127.0.0.1:" + std::to_string(port);
    const child_process smtp({"/usr/bin/python3", "-m", "aiosmtpd", "-n", "-l", smtp_address, "-c",
                              "aiosmtpd.handlers.Mailbox", folder.path / "mail"});
    // The child process starts in its own time; a code requested before it listens could not be
    // mailed.
    ASSERT_TRUE(loopback_socket::wait_for_listener(port));
    // The game runs faster than the server's clock, which books a win only once its time has passed.
    std::atomic<int> skipped = 0;
    server_config config{.folder = folder.path,
                         .mail = {.url = "smtp://" + smtp_address, .from = "game@example.org"},
                         .clock = [&skipped] { return system_time() + skipped; }};
    std::optional<server> host(config);
    // The port that the first server got is kept in config, so the server emplaced later from it
    // is found where the running games look.
    config.web_port = host->web_port();

    const lab::drive_options on_it{.server_file = config.address_file(), .wall_clock = false};
    lab::driver first(on_it), second(on_it);
    play(first, {"scene 1", "tap open_create", "tap name", "type سارا"});
    prove_address(first);
    play(first,
         {"wait-for \"کد تایید شد\"", "tap message/ok", "tap submit", "wait-for \"ثبت نام موفقیت\"",
          "tap message/ok", "tap btn_starter_menu", "wait-gone panel_force_data", "battle ir,us rated",
          "put 0 ir_base_item flag 0 -14 4", "put 1 us_base_item flag 1 -14 4 as their_base", "wait 2"});

    // The clock reads skipped at each call, so the 200 also count for the server that is emplaced
    // later.
    skipped += 200;
    host.reset();
    play(first, {"damage their_base 9000 0", "wait-for back_to_main 60", "tap back_to_main",
                 "expect \"در حال ارسال به سرور\""});
    host.emplace(config);
    // Nothing is tapped to send again: the waiting report has to go out by itself once the server
    // is back.
    play(first, {"wait-gone \"در حال ارسال به سرور\" 60", "tap back_to_main", "wait-for home", "wait 5"});

    // This game took no part in the battle, so the name and the one win can only come from the
    // server.
    play(second, {"scene 1", "tap open_enter"});
    prove_address(second);
    play(second, {"wait-for \"ثبت نام موفقیت\"", "tap message/ok", "tap btn_starter_menu",
                  "wait-gone panel_force_data", "expect \"سارا\"", "expect-stored wincount 1",
                  "expect-stored loosecount 0"});
}

TEST_F(own_server, out_of_reach_it_keeps_nobody_from_the_custom_game_or_the_tutorial) {
    const server_config config{.folder = folder.path};
    std::optional<server> host(config);
    lab::driver game({.server_file = config.address_file(), .wall_clock = false});
    play(game, {"scene 1", "tap open_code", "tap show_panel_quest", "tap inp_quest_name", "type سارا",
                "tap login_quest", "wait-for btn_starter_menu"});
    host.reset();

    // Each mode begins with a restart, so the name has to come back from what the device stored,
    // with no server to ask.
    for (const char* mode : {"tap mode_4", "tap mode_0"})
        play(game, {"restart", "scene 1", "tap open_guest", "wait 5", "expect panel_force_data",
                    "expect \"سارا\"", "tap play", "tap mode", mode, "tap search", "wait-for money"});
}

} // namespace
} // namespace vx
