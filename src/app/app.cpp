#include "app/app.h"

#include <algorithm>
#include <thread>

#include "desktop/gl/snapshot.h"
#include "desktop/gl/target.h"
#include "desktop/render/renderer.h"
#include "desktop/window.h"
#include "engine/data/data_node.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/particles/particle_system.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float interface_height = 720;
// After a longer stall the game slows down, sooner than fall ever further behind.
constexpr seconds longest_frame = 0.33s;
// The pace where vertical sync is asked for but the driver does not wait.
constexpr int highest_frame_rate = 240;

} // namespace

app::app(app_options chosen) : options(std::move(chosen)), game(std::make_unique<vx::world>(options.seed)) {
    if (options.display != display::none) {
        screen = std::make_unique<window>(options.size, options.display == display::off_screen,
                                          options.full_screen);
        graphics = std::make_unique<graphics_options>();
        game->provide(*graphics);
        particles = std::make_unique<particle_system>(*game, effect_library(data_folder() / "effects"));
        game->provide(*particles);
        drawing = std::make_unique<vx::renderer>(*game);
    }
}

app::~app() {
    if (screen)
        screen->make_current();
}

void app::run() {
    using clock = std::chrono::steady_clock;
    for (auto last = clock::now(); running;) {
        const auto now = clock::now();
        frame(std::min<seconds>(now - std::exchange(last, now), longest_frame).count());
        const int rate = graphics && !graphics->vertical_sync ? graphics->frame_rate : highest_frame_rate;
        std::this_thread::sleep_until(now + std::chrono::microseconds(1s) / std::max(rate, 1));
    }
}

void app::frame(float dt) {
    const bool shown = options.display == display::window;
    if (shown) {
        if (!screen->poll())
            quit();
        options.size = glm::max(screen->size(), 1);
    }
    if (auto* eye = camera::main(*game))
        eye->viewport = vec2(options.size) * (interface_height / float(options.size.y));

    game->advance(dt);
    if (particles)
        particles->advance();

    if (shown) {
        gl::bind_screen(options.size);
        draw();
        screen->present(graphics->vertical_sync);
    }
}

void app::draw() {
    drawing->draw(options.size);
}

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
