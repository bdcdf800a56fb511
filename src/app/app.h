// One running game: its devices, its world and what draws it. A process can hold several.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/math.h"

namespace vx {

class back_end_choice;
class desktop_devices;
class online_services;
class server_base;
struct game_content;
class painter;
class particle_system;
class renderer;
class safeCalculator;
class sound_device;
class startup_services;
class temporary_folder;
class text_shaper;
class window;
class world;
struct graphics_options;
namespace ui {
class canvas;
}
namespace gl {
struct snapshot;
}

enum class display {
    window,
    off_screen, // draws only when a picture is asked for
    none,       // no OpenGL, and the world builds no looks
};

struct app_options {
    // When empty: the user's own with a window, and otherwise a new one that is thrown away.
    std::filesystem::path profile;
    glm::ivec2 size{1280, 720};
    vx::display display = display::window;
    bool full_screen = false;
    std::uint64_t seed = 1;
    // A server's address file. When empty, the game runs a server of its own.
    std::filesystem::path server_file;
    // When set, a profile without an account skips the sign-in screens, as a guest of this name.
    std::string developer_name;
};

class app {
public:
    explicit app(app_options chosen);
    ~app();

    // Runs frames by the wall clock until the player leaves.
    void run();
    // Runs one frame of `dt` real seconds.
    void frame(float dt);
    void quit();

    // These draw the present frame; they throw with `display::none`.
    gl::snapshot picture();
    void screenshot(const std::filesystem::path& png);

    // Only without a real window, whose size the player sets.
    void resize(glm::ivec2 size);
    glm::ivec2 size() const { return options.size; }

    vx::world& world() { return *game; }
    ui::canvas& canvas() { return *widgets; }
    const back_end_choice& back_end() const { return *host; }
    vx::renderer* renderer() { return drawing.get(); } // null with `display::none`

private:
    void open_profile();
    void go_online();
    void draw();

    app_options options;

    // Services come before the world, which must go first.
    std::unique_ptr<temporary_folder> scratch_profile;
    std::unique_ptr<desktop_devices> device;
    std::unique_ptr<safeCalculator> store;
    std::unique_ptr<game_content> content;
    std::unique_ptr<back_end_choice> host;
    std::unique_ptr<online_services> online;
    std::unique_ptr<server_base> coordinator;
    std::unique_ptr<window> screen;
    std::unique_ptr<graphics_options> graphics;
    std::unique_ptr<particle_system> particles;
    std::unique_ptr<vx::renderer> drawing;
    std::unique_ptr<text_shaper> shaper;
    std::unique_ptr<ui::canvas> widgets;
    std::unique_ptr<painter> overlay;
    std::unique_ptr<vx::world> game;
    std::unique_ptr<startup_services> startup;
    std::unique_ptr<sound_device> sound;
};

} // namespace vx
