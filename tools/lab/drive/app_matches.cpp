// vantorix-lab app-matches: whole computer matches, one after another in one run of the real app, off the
// screen, with the memory that the app holds back in the menu after each. A computer player takes the
// local seat, and the rest is the player's road: the result screen, its advert, and back to the menu.

#include <cmath>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "ai/computer_player.h"
#include "core/player/pl_controller.h"
#include "engine/scheduler.h"
#include "engine/world.h"
#include "lab/commands.h"
#include "lab/drive/script_commands.h"
#include "lab/resident_memory.h"
#include "match/server_base.h"

namespace vx::lab {
namespace {

struct app_match_options {
    int matches = 20;
    std::vector<std::string> factions{"ir", "us"};
    int difficulty = 2;
    int map = 0;
    std::uint64_t seed = 1;
    bool check = false;
};

// Longer than any match's clock, in game seconds.
constexpr float longest_match = 3'000;

// Plays all the matches in one driver, since the memory is to be compared from one match to the
// next. Each step goes through the script commands, so a step that fails throws and ends the run.
void play(const app_match_options& options) {
    // The command line accepts a list of any length, so the count is checked here, before the app
    // is started.
    if (options.factions.size() != 2 && options.factions.size() != 4)
        throw std::invalid_argument("give two or four factions");
    driver game(drive_options{.seed = options.seed});
    const command_runner run;
    run.to_home(game);

    // The defaults give "ir,us:2". The first seat has no difficulty because it is the local one,
    // whose computer player is added below.
    std::string seats = options.factions[0];
    for (std::size_t slot = 1; slot < options.factions.size(); ++slot)
        seats += fmt::format(",{}:{}", options.factions[slot], options.difficulty);
    // Indexed by `--map`. The names start with a space because they are appended straight to the
    // seats, as in "battle ir,us:2 new-ground".
    const char* maps[] = {"", " ground", " new-ground"};

    memory_after_matches memory;
    std::vector<float> lengths;
    for (int number = 0; number < options.matches; ++number) {
        run(game, "battle " + seats + maps[options.map]);
        // The battle command returns only once the local controller exists, so the pointer can be
        // followed at once.
        pl_controller& player = *game.app().world().service<server_base>().myplctrl();
        player.self()
            .create_child("(ai)stand-in")
            .add<computer_player>(player)
            .set_data_ai(player.match.myindex, player.starting_money(), options.difficulty);
        // Counted from here, the length leaves out the loading. Frames times step_time gives game
        // seconds, whatever the wall clock says.
        const int began = game.frames;
        run(game, fmt::format("wait-for advert_finish {}", longest_match));
        lengths.push_back(std::round(float(game.frames - began) * step_time));
        // Each tap comes after a wait for its button. The last wait gives the menu a further
        // second, so that the memory is noted at the same point after each match.
        for (const char* each : {"tap advert_finish", "wait-for back_to_main 10", "tap back_to_main",
                                 "wait-for home 30", "wait 1"})
            run(game, each);
        memory.note();
    }

    std::cout << nlohmann::ordered_json{{"matches", options.matches},
                                        {"game_seconds", lengths},
                                        {"resident_mb", memory.megabytes},
                                        {"growth_after_second", memory.growth()},
                                        {"frames", game.frames}}
              << std::endl;
    // Comes after the line of JSON, so that a run that fails the check has still printed its
    // figures.
    if (options.check)
        memory.require_steady();
}

} // namespace

void add_app_matches(CLI::App& lab) {
    auto options = std::make_shared<app_match_options>();
    auto* command = lab.add_subcommand("app-matches", "Computer matches one after another in the real app, "
                                                      "off the screen, with the memory held after each");
    command->add_option("--matches", options->matches)->check(CLI::Range(1, 1000));
    command->add_option("--factions", options->factions, "Two or four; the first is the local seat")
        ->delimiter(',');
    command->add_option("--difficulty", options->difficulty, "From 0 to 3")->check(CLI::Range(0, 3));
    // The range has to match the entries of `maps` in play, which does not check the index again.
    command->add_option("--map", options->map, "0 classic, 1 ground, 2 new ground")->check(CLI::Range(0, 2));
    command->add_option("--seed", options->seed, "For the app's random sources");
    command->add_flag("--check", options->check,
                      "Fails when the last match leaves over 10% more memory than the second");
    command->callback([options] { play(*options); });
}

} // namespace vx::lab
