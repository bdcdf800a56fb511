// Plays the real app with a finger, faster than real time. Whatever cannot be done throws script_error.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "app/app.h"
#include "desktop/device/temporary_folder.h"
#include "engine/input.h"
#include "lab/drive/script.h"

namespace vx {
class server;
}
namespace vx::ui {
class widget;
}

namespace vx::lab {

struct drive_options {
    std::filesystem::path profile; // empty for a fresh one
    std::filesystem::path shots;   // empty to draw nothing
    std::uint64_t seed = 1;
    // A server's address file. Since others play there too, the game then keeps to the wall clock.
    std::filesystem::path server_file;
    bool wall_clock = true;       // false for a server that nobody else uses
    std::filesystem::path replay; // a recording to start with
};

class driver {
public:
    explicit driver(drive_options chosen);

    vx::app& app() { return *game; }
    // Ends the app and starts it again on the same profile.
    void restart();
    // Hands the finger to another player, whose game starts on first use, on the server of player 1.
    // All the games keep running.
    void switch_player(int number);
    // The server of player 1.
    server& host();
    std::filesystem::path host_folder() const { return profile_of(1) / "server"; }
    // Where the server that player 1 plays on keeps its files: the folder of `--server`'s address file,
    // which a server writes into its own folder, or the game's own server.
    std::filesystem::path server_folder() const {
        return options.server_file.empty() ? host_folder() : options.server_file.parent_path();
    }

    void frame();
    void wait(float time);
    // False when `limit` seconds pass first.
    bool wait_until(const std::function<bool()>& holds, float limit);

    // By name or, when quoted, by text.
    std::vector<ui::widget*> find(const script_word& target);
    // Reads a place from the line, and scrolls it into view. Unless it is only where a drag ends, a
    // finger must be able to reach it.
    vec2 read_place(script_line& line, bool must_reach = true);

    // Reads `world X Z`, `flag SLOT DX DZ` or `object NAME`; nothing when the line has none of them next.
    std::optional<vec3> read_world_place(script_line& line);

    void press(vec2 at);
    void move_to(vec2 to);
    void release();
    void tap(vec2 at);
    void pinch(float spread);
    void feed(const input_event& report);

    // Does nothing in a run that draws nothing.
    void screenshot(const std::string& name);

    int frames = 0, screenshots = 0, launches = 0;

private:
    vec2 widget_point(const script_word& target, vec2 share, bool must_reach);
    vec2 world_point(vec3 point);
    vec3 object_position(const std::string& name);
    void scroll_into_view(ui::widget& target);
    std::filesystem::path profile_of(int number) const;

    drive_options options;
    temporary_folder fresh_profile;
    std::unique_ptr<vx::app> game;
    int player = 1;
    std::map<int, std::unique_ptr<vx::app>> other_games;
    std::optional<vec2> finger;
    std::chrono::steady_clock::time_point last_frame;
};

} // namespace vx::lab
