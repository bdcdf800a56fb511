// vantorix: the game.

#include <random>

#include <CLI/CLI.hpp>

#include "app/app.h"
#include "desktop/device/process.h"
#include "devtest/developer_scenes.h"
#include "engine/device/app_lifecycle.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "match/server_base.h"

namespace {

// True when the game asks to be started again.
bool play(const vx::app_options& options, const std::filesystem::path& replay_file,
          const std::string& scene) {
    // The app lives only within this call, so its world and devices are gone before main starts
    // the program again.
    vx::app game(options);
    if (!scene.empty()) {
        vx::define_developer_scenes(game.world());
        // The dereference relies on main, which lets through only names from
        // developer_scene_names.
        game.world().scenes().load(*vx::developer_scene(scene));
    } else if (replay_file.empty()) {
        game.world().scenes().load(vx::start_up_scene);
    } else {
        // A replay loads no scene here; the server service of the app's world is handed the file
        // instead.
        game.world().service<vx::server_base>().replay.start(replay_file);
    }
    game.run();
    // Has to be read before the return, while the app and its world still exist.
    return game.world().service<vx::app_lifecycle>().relaunch_requested();
}

} // namespace

int main(int argc, char** argv) {
    // Drawn before parsing, so that --seed overwrites it and a run without that option gets a new
    // seed.
    vx::app_options options{.seed = std::random_device()()};
    // Starts from the default size, which therefore stands when --size is not given.
    std::array size{options.size.x, options.size.y};
    std::filesystem::path replay_file;
    std::string scene;

    CLI::App line("Vantorix, a real-time strategy war game", "vantorix");
    line.add_option("--profile", options.profile,
                    "The folder that holds the player's settings and progress; by default "
                    "$XDG_DATA_HOME/vantorix, or ~/.local/share/vantorix")
        ->type_name("DIR");
    // The delimiter splits 1600x720 into 1600 and 720, and the range is checked for each number by
    // itself.
    line.add_option("--size", size, "The window's size, such as 1600x720")
        ->delimiter('x')
        ->check(CLI::Range(180, 8192).description(""))
        ->type_name("WxH");
    line.add_flag("--full-screen", options.full_screen, "Fill the whole screen");
    line.add_option("--seed", options.seed, "Makes chance repeat itself");
    line.add_option("--server", options.server_file, "Play on the server that this address file names")
        ->type_name("FILE");
    line.add_option("--developer", options.developer_name,
                    "Skip the sign-in screens, as a guest of this name")
        ->type_name("NAME");
    line.add_option("--replay", replay_file, "Watch a match that a server has recorded")->type_name("FILE");
    std::vector<std::string> scene_names(vx::developer_scene_names().begin(),
                                         vx::developer_scene_names().end());
    // An unknown name is refused while parsing. As --replay is excluded too, the order of the
    // tests in play never has to settle a conflict.
    line.add_option("--scene", scene, "Open a developer's test scene in place of the start-up")
        ->check(CLI::IsMember(scene_names))
        ->type_name("NAME")
        ->excludes("--replay");
    // On a parse error, and also for --help, this macro prints its text and returns from main, so
    // no app is created.
    CLI11_PARSE(line, argc, argv);
    options.size = {size[0], size[1]};

    try {
        // A failure to relaunch lands in the same handler as one from the game, and ends with exit
        // code 1.
        if (play(options, replay_file, scene))
            vx::relaunch_program(argv);
    } catch (const std::exception& error) {
        std::cerr << "vantorix: " << error.what() << '\n';
        return 1;
    }
}
