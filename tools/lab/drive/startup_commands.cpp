// Script commands for the screens that no button of a fresh game leads to.

#include <chrono>
#include <fstream>
#include <thread>

#include "battleui/adverts.h"
#include "core/safe_calculator.h"
#include "devtest/developer_scenes.h"
#include "engine/device/device_info.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "lab/drive/script_commands.h"
#include "match/load_mngr.h"
#include "match/server_base.h"
#include "server/server.h"

namespace vx::lab {

namespace {

// The start-up scene asks for NAME; with `served`, the game's own server offers a file of that many bytes.
void data_file(driver& game, script_line& line) {
    const std::string name = line.text();
    game.app().world().service<safeCalculator>().set_chksum("data_file", name);
    if (!line.accept("served"))
        return;
    const auto bytes = static_cast<std::size_t>(line.number());
    const auto& device = game.app().world().service<device_info>();
    game.host(); // it makes its folders
    std::ofstream file(
        game.host_folder() / "downloads" /
            (name + '.' + std::to_string(device.version_code) + '.' + device.package_name + ".obb"),
        std::ios::binary);
    file << std::string(bytes, 'v');
    if (!file)
        throw script_error("the data file could not be written");
}

} // namespace

void add_startup_commands(command_table& table) {
    table["data-file"] = data_file;
    table["app-version"] = [](driver& game, script_line& line) {
        game.app().world().service<device_info>().app_version = line.text();
    };
    table["loading-screen"] = [](driver& game, script_line& line) {
        load_mngr::create(game.app().world()).show_progress(line.number());
        game.frame();
    };
    table["wait-online"] = [](driver& game, script_line&) {
        const auto& connection = game.app().world().service<server_base>().connection;
        // The game server answers by the wall clock, and its registration writes to its database.
        const auto registered = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return connection.registered;
        };
        if (!game.wait_until(registered, 60))
            throw script_error("the game server has not let the player in");
    };
    // As `vantorix --scene NAME` opens it.
    table["developer-scene"] = [](driver& game, script_line& line) {
        const std::string name = line.text();
        const auto index = developer_scene(name);
        if (!index)
            throw script_error("there is no developer scene \"" + name + "\"");
        auto& scenes = game.app().world().scenes();
        define_developer_scenes(game.app().world());
        scenes.load(*index);
        if (!game.wait_until([&] { return !scenes.loading() && scenes.current() == *index; }, 30))
            throw script_error("the developer scene has not loaded");
    };
    table["advert"] = [](driver& game, script_line& line) {
        auto& source = game.app().world().service<adverts>();
        line.accept("rewarded") ? source.request_reward_video() : source.show_normalad();
        game.wait(0.5f);
    };
}

} // namespace vx::lab
