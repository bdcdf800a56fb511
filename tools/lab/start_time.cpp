// `start`: how long the game takes from its launch to its first screen, and a battle to load, in real time.
// Each start is a process of its own on one profile, so every start after the first is a warm one.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "desktop/device/temporary_folder.h"
#include "desktop/gl/snapshot.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "lab/commands.h"
#include "lab/drive/script_commands.h"
#include "match/scenes.h"
#include "match/server_base.h"
#include "online/online_services.h"

extern char** environ;

namespace vx::lab {
namespace {

using clock = std::chrono::steady_clock;

// The waits that the game sets on these roads, which the figures beyond them leave out: the start-up scene
// shows itself for a second before it loads the menu, and the loading screen stands half a second before
// the battle loads and half a second after.
constexpr double start_waits_ms = 1000, battle_waits_ms = 1000;
// Longer than any of these roads takes.
constexpr seconds patience = 60s;

double milliseconds(clock::duration time) {
    return std::round(std::chrono::duration<double, std::milli>(time).count());
}

// From the moment the kernel started this process, to a tenth of a tick.
double ms_since_launch() {
    std::ifstream stat("/proc/self/stat");
    const std::string line{std::istreambuf_iterator<char>(stat), {}};
    // The name in parentheses can hold spaces; the start time is the 20th field after it.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 20; ++i)
        fields >> field;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = std::stod(field) / double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - started) * 1000;
}

// Frames by the wall clock, each drawn as a window would show it, until `done` holds after one.
void play_until(driver& game, const std::function<bool()>& done, const char* what) {
    const auto deadline = clock::now() + std::chrono::duration_cast<clock::duration>(patience);
    for (auto last = clock::now();;) {
        const auto now = clock::now();
        game.app().frame(std::min<float>(seconds(now - std::exchange(last, now)).count(), 0.33f));
        game.app().picture();
        if (done())
            return;
        if (now > deadline)
            throw std::runtime_error(std::string("the game never reached ") + what);
    }
}

void run(driver& game, const command_table& commands, std::string_view text) {
    script_line line(text, "start");
    commands.at(line.text())(game, line);
}

nlohmann::json one_start(const std::filesystem::path& profile) {
    driver game({.profile = profile, .shots = profile / "shots"});
    // A player who has signed in before, as a guest.
    game.app().world().service<online_services>().startup.developer_name = "player";
    auto& scenes = game.app().world().scenes();
    scenes.load(start_up_scene);
    play_until(
        game, [&] { return !scenes.loading(); }, "its first screen");
    const double first_screen = ms_since_launch();
    play_until(
        game, [&] { return !game.find({"btn_starter_menu"}).empty(); }, "the start screen");
    const double start_screen = ms_since_launch();

    command_table commands;
    add_screen_commands(commands);
    for (const char* line :
         {"tap btn_starter_menu", "wait-for home", "tap open_home", "tap play", "tap mode", "tap mode_4"})
        run(game, commands, line);
    const auto& sv = game.app().world().service<server_base>();
    const auto asked = clock::now();
    run(game, commands, "tap search");
    play_until(
        game, [&] { return sv.setup.scene_ready() && sv.myplctrl(); }, "its battle");
    const double battle = milliseconds(clock::now() - asked);

    return {{"first_screen_ms", std::round(first_screen)},
            {"start_screen_ms", std::round(start_screen)},
            {"battle_ms", battle}};
}

// Runs `start --child` as a new process, and reads its last line.
nlohmann::json start_apart(const std::filesystem::path& profile) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        throw std::runtime_error("no pipe for a start");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const std::string program = std::filesystem::read_symlink("/proc/self/exe"), folder = profile.string();
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>("start"),
                                 const_cast<char*>("--child"), const_cast<char*>(folder.c_str()), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string output;
    for (char buffer[4096]; const auto got = read(pipe_ends[0], buffer, sizeof buffer);) {
        if (got < 0)
            break;
        output.append(buffer, std::size_t(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    if (failed || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a start failed: " + output);
    output.erase(output.find_last_not_of('\n') + 1);
    return nlohmann::json::parse(output.substr(output.rfind('\n') + 1));
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void measure(int runs) {
    const temporary_folder profile;
    std::vector<nlohmann::json> starts;
    for (int i = 0; i < runs; ++i)
        starts.push_back(start_apart(profile.path));
    const auto warm = [&](const char* key) {
        std::vector<double> values;
        for (std::size_t i = 1; i < starts.size(); ++i)
            values.push_back(starts[i][key]);
        return median(values);
    };
    const double start_screen = warm("start_screen_ms"), battle = warm("battle_ms");
    std::cout << nlohmann::ordered_json{{"warm_starts", runs - 1},
                                        {"first_screen_ms", warm("first_screen_ms")},
                                        {"start_screen_ms", start_screen},
                                        {"start_screen_beyond_waits_ms", start_screen - start_waits_ms},
                                        {"battle_ms", battle},
                                        {"battle_beyond_waits_ms", battle - battle_waits_ms},
                                        {"first_run", starts[0]}}
              << std::endl;
}

} // namespace

void add_start_time(CLI::App& lab) {
    auto runs = std::make_shared<int>(4);
    auto child = std::make_shared<std::filesystem::path>();
    auto* command = lab.add_subcommand("start", "Times warm starts of the game and the loading of a battle");
    command->add_option("--runs", *runs, "Starts, each in a process of its own; the first is not warm")
        ->check(CLI::Range(2, 50))
        ->capture_default_str();
    command->add_option("--child", *child, "Makes one start on this profile")->group("");
    command->callback([=] {
        if (child->empty())
            return measure(*runs);
        std::cout << one_start(*child) << std::endl;
    });
}

} // namespace vx::lab
