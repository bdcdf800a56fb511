// The real app, worked by lines of a play script.
#pragma once

#include <gmock/gmock.h>

#include "core/player/pl_controller.h"
#include "engine/world.h"
#include "lab/drive/script_commands.h"
#include "match/server_base.h"

namespace vx {

// Script lines and direct calls work on the same running app, so a test can mix them, for instance
// to end a match with a result that no line can bring about.
struct played_battle : testing::Test {
    played_battle() {
        lab::add_screen_commands(commands);
        lab::add_battle_commands(commands);
        lab::add_guide_commands(commands);
    }

    void play(std::initializer_list<const char*> lines) {
        for (const char* each : lines) {
            lab::script_line line(each, each);
            commands.at(line.text())(game, line);
        }
    }

    // Looked up anew at each call and not kept, because a script line may have changed the scene
    // since.
    world& home() { return game.app().world(); }
    server_base& sv() { return home().service<server_base>(); }
    pl_controller& player() { return pl_controller::of(home()); }

    lab::driver game{{}};
    lab::command_table commands;
};

} // namespace vx
