// `showcase`: one scene with most of what the engine draws, as a picture or in a window.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/app.h"
#include "core/art/model_library.h"
#include "core/map/battle_map.h"
#include "desktop/device/temporary_folder.h"
#include "desktop/render/renderer.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/shapes.h"
#include "engine/scene_loader.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "lab/commands.h"

namespace vx::lab {
namespace {

constexpr int showcase_scene = 100;
constexpr color own = rgb(0x3d8bfd), enemy = rgb(0xe5484d);

// `start` builds everything in order: the map, the camera, the forces and the panel. `fire` uses
// the tank and the wreck that `add_forces` leaves in the handles, so it must not be called before
// `start` has run.
class showcase final : public component {
public:
    showcase(int map_scene, float height) : map(map_definition::load(map_scene)), height(height) {}

    void fire() {
        ++shots;
        const pose muzzle = tank->anchor_pose("canon_muzzle0");
        // Shots scatter by up to 6 units around the wreck, so repeated ones do not all land on one
        // spot.
        const vec3 hit = wreck->position() + world().cosmetic.in_unit_disc() * 6.f;
        play_effect(world(), "muzzle_flash", muzzle, 1.5f);
        play_tracer(world(), muzzle.position, hit);
        play_effect(world(), "explosion", {hit}, 2);
    }

    int shots = 0;

private:
    void start() override {
        world().create("map").add<battle_map>(map);
        const pose dock = map.starts[0].docks[0];
        // The offset is applied within the dock's own pose, so the shore point lies 12 units
        // behind the dock whichever way the dock faces.
        shore = dock * pose{{0, 0, -12}};
        const quat tilt = euler(50, 0, 0);
        const vec3 sight = tilt * axis::forward;
        // Backs the camera away from the shore along its line of sight until it is `height` above
        // it, so the shore stays in the middle at any height. At 50 degrees and a height of 26, it
        // stands about 34 units off along that line, and 22 measured flat.
        world().create("camera", {shore.position + sight * (height / sight.y), tilt}).add<camera>();
        add_forces();
        add_panel();
    }

    // Places count from the beach, with +z out to sea.
    model_view& place(std::string_view id, vec3 at, float yaw, color trim) {
        auto& view = world()
                         .create(std::string(id), shore * pose{at, euler(0, yaw, 0)})
                         .add<model_view>(models.get(id));
        view.trim = trim;
        return view;
    }

    void add_forces() {
        place("us_gfactory_item", {-15, 0, -22}, 90, own);
        place("us_himars", {-3, 0, -18}, -30, own);
        place("us_matv", {11, 0, -3}, -70, own);
        place("us_apache", {-4, 7, 2}, -60, own);

        tank = place("us_abram", {2, 0, -7}, -90, own);
        auto& health = tank->self().add<bar_view>();
        health.offset.y = 3.6f;
        health.fill = 0.7f;
        health.tint = rgb(0x5ed36a);
        auto& ring = tank->self().add<ring_view>();
        ring.radius = 3.4f;
        ring.fill_alpha = 0.15f;
        auto& name = tank->self().add<label_view>();
        name.offset.y = 5;
        name.text = "تانک 1";

        wreck = place("us_abram", {-15, 0, -6}, 60, enemy);
        wreck->darkness = 0.8f;
        wreck->self().add<decal_view>().size = vec2(9);
        wreck->self().add<effect_emitter>("fire", axis::up, 1.4f);

        // The result of `find` is used unchecked, so a `water_view` must be in the world by now;
        // `start` adds the map before the forces.
        ship = place("us_destroyer", {8, world().find<water_view>()->position().y, 20}, -90, own);
        // Half the model's length behind its origin, so the wake trails from the stern whatever
        // the ship's size.
        ship->self().add<effect_emitter>("wake", vec3(0, 0, -ship->model().bounds.half_size.z), 1.4f);
    }

    void add_panel() {
        auto& root = ui::mount(self(), "showcase");
        auto& panel = root.add<ui::panel>().anchored(ui::anchor::bottom_left).margin(16).width(430);
        auto& top = panel.add<ui::row>().gap(12);
        top.add<ui::model_picture>(models.get("us_abram")).trim(own).size(96, 68);
        top.add<ui::label>("باید 5 ثانیه صبر کنید").heading().grow();
        panel.add<ui::label>(
            "نیروهای دشمن به ساحل نزدیک می‌شوند. <color=accent>با 500$ یک تانک تازه بسازید و "
            "از پایگاه دفاع کنید</color>، سپس ناوها را به سوی دکل نفتی بفرستید.");
        panel.add<ui::button>("fire", "شلیک", [this] { fire(); }).primary();

        const map_bounds area = map.area;
        // Looks straight down from 200 units above the middle of the map.
        auto& above = world()
                          .create("minimap", {{area.center().x, 200, area.center().y}, euler(90, 0, 0)})
                          .add<camera>();
        above.is_main = false;
        above.sees = seen_by::minimap;
        // The camera takes in the full depth of the area, and the view below has the area's
        // proportions, so the whole map fits unstretched. An area of 120 by 100 gets a view of 204
        // by 170.
        above.orthographic_height = area.size().y;
        auto& frame = root.add<ui::panel>().anchored(ui::anchor::top_right).margin(16).padding(6);
        frame.add<ui::camera_view>(above).size(170 * area.size().x / area.size().y, 170);
    }

    void fixed_update() override {
        // At 5 units a second the ship covers at most about 30 units before it stops.
        if (game_time() < 6)
            ship->self().set_position(ship->position() + ship->self().forward() * 5.f * step_time);
    }

    const model_library models;
    map_definition map;
    float height;
    pose shore;
    handle<model_view> tank, wreck, ship;
};

// An empty `shot` asks for a window, and the quality starts from the engine's own default.
struct choices {
    std::filesystem::path shot;
    int map = map_definition::first_scene, quality = graphics_options().quality;
    float height = 26;
};

void show(const choices& chosen) {
    // Declared before the app, so the folder is removed only after the app that uses it is gone.
    const temporary_folder profile;
    app game(
        {.profile = profile.path, .display = chosen.shot.empty() ? display::window : display::off_screen});
    world& scene = game.world();
    // The captures by reference hold because `chosen` and the app outlive the scene, which is
    // loaded and run within this function.
    scene.scenes().define(showcase_scene, [&]() -> routine {
        scene.service<graphics_options>().quality = chosen.quality;
        scene.create("showcase").add<showcase>(chosen.map, chosen.height);
        co_return;
    });
    scene.scenes().load(showcase_scene);

    if (chosen.shot.empty()) {
        game.run();
    } else {
        // Fixed steps in place of real time put each picture at the same moment of the game. The
        // shot comes before frame 188 is run, so its effects are 12 frames old in the picture.
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == 188)
                scene.find<showcase>()->fire();
            game.frame(step_time);
        }
        game.screenshot(chosen.shot);
    }
    // The scene may no longer hold the showcase once the game has run; the count is then printed
    // as 0.
    const auto* shown = scene.find<showcase>();
    const render_figures& last = game.renderer()->figures();
    fmt::print("{{\"shots_fired\": {}, \"draw_calls\": {}, \"triangles\": {}}}\n", shown ? shown->shots : 0,
               last.draw_calls, last.triangles);
}

} // namespace

void add_showcase(CLI::App& lab) {
    // The callback runs after this function has returned, so the lambda's copy of the pointer
    // keeps alive the fields that the options write to.
    auto chosen = std::make_shared<choices>();
    auto* command = lab.add_subcommand("showcase", "Shows a coast with vehicles, effects and a panel");
    command->add_option("--shot", chosen->shot, "Saves a PNG, in place of opening a window");
    command->add_option("--map", chosen->map)
        ->check(CLI::Range(map_definition::first_scene, map_definition::last_scene));
    command->add_option("--quality", chosen->quality)->check(CLI::Range(0, 4));
    command->add_option("--height", chosen->height, "Of the camera")->check(CLI::Range(5, 200));
    command->callback([=] { show(*chosen); });
}

} // namespace vx::lab
