// vantorix-lab drive: plays a script through the real app.

#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "battleui/hud/hit_alert.h"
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

bool opens_block(const std::string& command) {
    return command == "if-shown" || command == "if-blinking" || command == "if-money" ||
           command == "if-enemy-in-view" || command == "if-standing" || command == "if-gone";
}

// Long enough for a dialog to have popped in.
constexpr float settling_time = 0.2f;

// "if-shown TARGET" ... "end": the lines between run only when TARGET is on the screen. It is for what the
// game decides from the real world, such as the round trip of a connection, never for the game's own rules.
// "if-blinking TARGET" ... "end" runs them only while the attack warning blinks after a hit, as a player who
// looks up then sees it. "if-money AMOUNT" ... "end" runs them only while the money shown is at least so
// much, as a player reads it before a card of that price. "if-enemy-in-view" ... "end" runs them only while
// the player sees an enemy ground unit on the screen, as one does before aiming a card at it. "if-standing
// NAME" and "if-gone NAME" ... "end" run them only while that match object of the battle lives, or once it
// has gone: for a script that plays a whole match against a computer player, as a player would build again
// what was lost. Returns the line after the block's end when the block is skipped, else the next line.
std::size_t if_block(driver& game, std::vector<script_line>& lines, std::size_t at, const std::string& kind) {
    const script_word target = kind == "if-enemy-in-view" ? script_word{} : lines[at].word();
    if (!lines[at].done())
        throw script_error("\"" + lines[at].text() + "\" is one word too many");
    game.wait(settling_time);
    const auto blinks = [&] {
        const auto found = game.find(target);
        const auto* warning = found.empty() ? nullptr : dynamic_cast<const hit_alert*>(found.front());
        return warning && warning->blinking();
    };
    const bool holds = kind == "if-shown"           ? !game.find(target).empty()
                       : kind == "if-blinking"      ? blinks()
                       : kind == "if-money"         ? holds_money(game, std::stoi(target.text))
                       : kind == "if-enemy-in-view" ? enemy_in_view(game).has_value()
                       : kind == "if-standing"      ? match_object_stands(game, target.text)
                                                    : !match_object_stands(game, target.text);
    if (holds)
        return at + 1;
    for (std::size_t depth = 1, next = at + 1; next < lines.size(); ++next) {
        script_line peek = lines[next];
        const std::string name = peek.text();
        depth += opens_block(name) ? 1 : name == "end" ? -1 : 0;
        if (depth == 0)
            return next + 1;
    }
    throw script_error("the block has no end");
}

void play(const std::filesystem::path& file, const drive_options& options) {
    auto lines = read_script(file);
    const command_table table = all_commands();
    driver game(options);
    for (std::size_t at = 0; at < lines.size();) {
        auto& line = lines[at];
        const std::string name = line.text();
        try {
            if (opens_block(name)) {
                at = if_block(game, lines, at, name);
                continue;
            }
            if (name != "end" && !table.contains(name))
                throw script_error("there is no such command");
            if (name != "end")
                table.at(name)(game, line);
            if (!line.done())
                throw script_error("\"" + line.text() + "\" is one word too many");
            ++at;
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

command_runner::command_runner() {
    add_screen_commands(table);
    add_battle_commands(table);
}

void command_runner::operator()(driver& game, const std::string& source) const {
    script_line line(source, "lab");
    const std::string name = line.text();
    if (!table.contains(name))
        throw script_error("there is no command " + name);
    table.at(name)(game, line);
}

void command_runner::to_home(driver& game) const {
    for (const char* each : {"developer tester", "scene 0", "wait-for btn_starter_menu",
                             "tap btn_starter_menu", "wait-for home", "wait 8"})
        (*this)(game, each);
}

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
