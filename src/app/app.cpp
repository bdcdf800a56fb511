/*
 * Owns the whole running program: it builds the world and its services, drives them frame by frame
 * and takes them down in order. The display option decides how much is made: without a display
 * there is no window or renderer, off screen there is drawing but no sound, and only a real window
 * is polled and presented. run calls frame until a quit is requested; frame takes input, advances
 * the world and then draws. The optional members stay null when not made, so they are tested
 * before use.
 */
#include "app/app.h"

#include <algorithm>
#include <thread>

#include "app/back_end_choice.h"
#include "battleui/ui_mngr.h"
#include "buildings/game_content.h"
#include "core/safe_calculator.h"
#include "desktop/audio/sound_device.h"
#include "desktop/device/desktop_devices.h"
#include "desktop/device/profile.h"
#include "desktop/device/temporary_folder.h"
#include "desktop/gl/snapshot.h"
#include "desktop/gl/target.h"
#include "desktop/interface/painter.h"
#include "desktop/interface/sdl_input.h"
#include "desktop/interface/text_shaper.h"
#include "desktop/render/renderer.h"
#include "desktop/window.h"
#include "engine/data/data_node.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/particles/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"
#include "startup/startup_services.h"

namespace vx {
namespace {

// After a longer stall the game slows down, sooner than fall ever further behind.
constexpr seconds longest_frame = 0.33s;
// The pace where vertical sync is asked for but the driver does not wait.
constexpr int highest_frame_rate = 240;

} // namespace

// The world is seeded from options, not from the parameter, which has been moved from by then;
// options must therefore be declared before game.
app::app(app_options chosen) : options(std::move(chosen)), game(std::make_unique<vx::world>(options.seed)) {
    // Comes first because it may fill in options.profile, which go_online reads, and because it
    // provides the device and the store to the world.
    open_profile();
    content = std::make_unique<game_content>();
    content->provide_to(*game);
    if (options.display != display::none) {
        // Before the coordinator, which sets the first frame rate.
        graphics = std::make_unique<graphics_options>();
        game->provide(*graphics);
    }
    go_online();
    shaper = std::make_unique<text_shaper>();
    widgets = std::make_unique<ui::canvas>(*game, shaper.get());
    // Needs the canvas, as it passes the size on to it.
    resize(options.size);
    if (options.display != display::none) {
        screen = std::make_unique<window>(options.size, options.display == display::off_screen,
                                          options.full_screen);
        // This builds every model too, so that none has to be made in mid-battle.
        content->plans.check_models();
        particles = std::make_unique<particle_system>(*game, effect_library(data_folder() / "effects"));
        game->provide(*particles);
        drawing = std::make_unique<vx::renderer>(*game);
        overlay = std::make_unique<painter>(*shaper, *drawing);
        screen->on_event = [this](const SDL_Event& event) { feed_event(event, *widgets); };
    }
    define_menu_scene(*game);
    startup = std::make_unique<startup_services>(*game);
    if (options.display == display::window)
        sound = sound_device::open(*game);
}

void app::open_profile() {
    using audience = desktop_devices::audience;
    const bool played = options.display == display::window;
    // A run that nobody plays gets a throwaway profile unless one was named, so it does not touch
    // the player's own. The folder is held in a member because its path stays in use after this
    // method.
    if (options.profile.empty() && !played)
        scratch_profile = std::make_unique<temporary_folder>();
    if (options.profile.empty())
        options.profile = played ? default_profile_folder() : scratch_profile->path;

    device =
        std::make_unique<desktop_devices>(options.profile, played ? audience::player : audience::unattended);
    device->provide_to(*game);
    // Built on the preferences and id of the device, so the device has to exist first.
    store = std::make_unique<safeCalculator>(device->preferences, device->info.device_id);
    game->provide(*store);
}

void app::go_online() {
    host = std::make_unique<back_end_choice>(options.server_file, options.profile);
    online = std::make_unique<online_services>(*game, host->address());
    online->startup.developer_name = options.developer_name;
    coordinator = std::make_unique<server_base>(*game);
    ui_mngr::serve(*coordinator, *game);
}

app::~app() {
    // Told first, while the coordinator and all else still exist to react to it.
    device->lifecycle.on_quit();
    // The coordinator looks up the world's services as it goes, and the world goes before it.
    coordinator.reset();
    // The remaining members are destroyed after this body, and those that hold graphics resources
    // need this window's context to be current.
    if (screen)
        screen->make_current();
}

// The try covers the whole loop, so an exception from any frame is reported and then passed on to
// the caller.
void app::run() try {
    using clock = std::chrono::steady_clock;
    for (auto last = clock::now(); !device->lifecycle.quit_requested();) {
        const auto now = clock::now();
        // The exchange yields the previous frame's start and stores this one's in the same step.
        // After a stall of 2 s the world advances by 0.33 s.
        frame(std::min<seconds>(now - std::exchange(last, now), longest_frame).count());
        const int rate = graphics && !graphics->vertical_sync ? graphics->frame_rate : highest_frame_rate;
        // The wait counts from the start of the frame, so the work done is part of the period: 60
        // frames a second give 16,666 microseconds, and a frame that took longer does not wait.
        // The lower bound of 1 prevents a division by zero.
        std::this_thread::sleep_until(now + std::chrono::microseconds(1s) / std::max(rate, 1));
    }
} catch (const std::exception& error) {
    startup->report_fatal(error);
    throw;
}

void app::quit() {
    device->lifecycle.quit();
}

void app::resize(glm::ivec2 size) {
    options.size = size;
    widgets->set_screen_size(size);
}

// The window is polled before the pause test, or a minimized game would not notice that it is
// shown again. Sound is updated before that test too, while the device, the world and the drawing
// stand still during a pause.
void app::frame(float dt) {
    const bool shown = options.display == display::window;
    if (shown) {
        // This only asks for the end; the frame runs on, and run stops before the next one.
        if (!screen->poll())
            quit();
        // The bound of 1 keeps an empty window from giving a size of zero, which would upset
        // anything that divides by it.
        resize(glm::max(screen->size(), 1));
        follow_keyboard_focus(*widgets);
        device->lifecycle.set_paused(screen->minimized());
    }
    if (sound)
        sound->update();
    if (device->lifecycle.paused())
        return;

    device->pump();
    // Set before the world advances, so that whatever uses the camera in this step works with the
    // current size.
    if (auto* eye = camera::main(*game))
        eye->viewport = widgets->size();

    game->advance(dt);
    if (host)
        host->keep_time(game->clock().real_time());
    if (particles)
        particles->advance();

    if (shown) {
        gl::bind_screen(options.size);
        draw();
        screen->present(graphics->vertical_sync);
    }
}

// The interface is painted second, so that it lies over the world.
void app::draw() {
    drawing->draw(options.size);
    overlay->paint(*widgets, options.size);
}

// Draws the world as it stands, without advancing it, into a target of its own. It works off
// screen as well as in a window, and throws when the run has no display.
gl::snapshot app::picture() {
    if (!screen)
        throw std::logic_error("this run draws nothing");
    screen->make_current();
    const gl::target sheet(options.size);
    sheet.bind();
    draw();
    return gl::snapshot::take(options.size);
}

void app::screenshot(const std::filesystem::path& png) {
    picture().save_png(png);
}

} // namespace vx
