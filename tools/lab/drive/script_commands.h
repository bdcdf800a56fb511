// The words that a play script can start a line with.
#pragma once

#include <map>

#include "lab/drive/driver.h"

namespace vx::lab {

// A command takes its arguments from the line, and fails by throwing.
using command_table = std::map<std::string, std::function<void(driver&, script_line&)>>;

// Touch, keys, waiting and looking. Commands that know the game go in a function of their own.
void add_screen_commands(command_table& table);
// Starting a match, arranging things in it, and looking at its world.
void add_battle_commands(command_table& table);
// The tutorial's arrow, a microphone, and other players' stickers and markers.
void add_guide_commands(command_table& table);
// Sheets of every widget and every icon.
void add_gallery_commands(command_table& table);
// The data file, the loading screen and adverts.
void add_startup_commands(command_table& table);
// Several players, the codes that they are sent, and what the server's operator does.
void add_account_commands(command_table& table);
// Supply crates, without the wait.
void add_crate_commands(command_table& table);

// Whether a battle runs and its match object of that name is still alive.
bool match_object_stands(driver& game, const std::string& name);
// The enemy ground unit that the local player sees nearest the middle of the screen, on it and under no
// panel, if there is one.
std::optional<vec3> enemy_in_view(driver& game);
// Whether a battle runs and the local player holds at least so much money.
bool holds_money(driver& game, int amount);

// For the lab's commands that play without a script: the touch and battle commands, and one line run
// through them.
struct command_runner {
    command_runner();
    void operator()(driver& game, const std::string& line) const;
    // From the first launch to the home screen, with the guest account and its settings in place.
    void to_home(driver& game) const;

    command_table table;
};

} // namespace vx::lab
