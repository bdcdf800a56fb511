// vantorix-lab drive: plays a script through the real app.

#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "engine/ui/inspector.h"
#include "lab/commands.h"
#include "lab/drive/script_commands.h"

namespace vx::lab {
namespace {

command_table all_commands() {
    command_table table;
    add_screen_commands(table);
    add_battle_commands(table);
    add_guide_commands(table);
    add_gallery_commands(table);
    add_startup_commands(table);
    add_account_commands(table);
    add_crate_commands(table);
    return table;
}

void play(const std::filesystem::path& file, const drive_options& options) {
    auto lines = read_script(file);
    const command_table table = all_commands();
    driver game(options);
    for (auto& line : lines) {
        const std::string name = line.text();
        try {
            if (!table.contains(name))
                throw script_error("there is no such command");
            table.at(name)(game, line);
            if (!line.done())
                throw script_error("\"" + line.text() + "\" is one word too many");
        } catch (const std::exception& error) {
            std::cerr << "On the screen:\n" << ui::inspector(game.app().canvas()).dump();
            game.screenshot("failure");
            throw script_error(fmt::format("{}: {}: {}", line.where(), name, error.what()));
        }
    }
    fmt::print("{{\"commands\":{},\"frames\":{},\"screenshots\":{}}}\n", lines.size(), game.frames,
               game.screenshots);
}

} // namespace

void add_drive(CLI::App& lab) {
    const auto options = std::make_shared<drive_options>();
    const auto file = std::make_shared<std::filesystem::path>();
    auto& command = *lab.add_subcommand("drive", "Plays a script through the real app, off the screen");
    command.add_option("script", *file, "See docs/play-scripts.md")->required();
    command.add_option("--shots", options->shots, "Where screenshots go; without it nothing is drawn")
        ->type_name("DIR");
    command.add_option("--profile", options->profile, "In place of a fresh profile")->type_name("DIR");
    command.add_option("--seed", options->seed, "For the app's random sources");
    command.add_option("--server", options->server_file, "Play on this server, in real time")
        ->type_name("FILE");
    command.add_option("--replay", options->replay, "Start with this recording")->type_name("FILE");
    command.callback([=] { play(*file, *options); });
}

} // namespace vx::lab
