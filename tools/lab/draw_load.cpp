// `draw-load`: what the renderer spends on a crowd of animated, firing vehicles that are all in sight.

#include <algorithm>
#include <cmath>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "desktop/render/stage.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/shapes.h"
#include "lab/commands.h"

namespace vx::lab {
namespace {

// The distance between neighbours in the grid. The ground, the camera and the haze are all scaled
// from the width that follows from it.
constexpr float spacing = 5;

struct load {
    int instances = 10000, meshes = 20, quality = 3, frames = 5;
    std::filesystem::path shot;
};

// As many moving parts as a tank of the game has.
model_ptr make_vehicle(int variant) {
    mesh_builder builder;
    builder.pen.brush.paint = paint::primary;
    // Each variant is a little longer, from 3 for the first to 3.95 for the twentieth, so that the
    // models differ in shape.
    builder.box({2.4f, 1, 3 + 0.05f * float(variant)}, {.bevel = 0.1f});
    // Kept so that the wheels and the turret each start from the body's pen, and not from where
    // the last wheel left it.
    const auto body = builder.pen;
    for (int wheel = 0; wheel < 8; ++wheel) {
        builder.pen = body;
        // Odd wheels go to one side and even ones to the other, in four rows: wheel 5 lands at x
        // 1.2 and z 0.5.
        builder.pen.move({{wheel % 2 ? 1.2f : -1.2f, 0.3f, float(wheel / 2) - 1.5f}});
        const int part = builder.pen.part = builder.add_part("wheel" + std::to_string(wheel));
        builder.box(vec3(0.4f));
        // The second key is a whole turn, so the wheel ends in the pose in which it began.
        builder.add_track("idle", 1, true, {part, {{0}, {1, {}, {360, 0, 0}}}});
    }
    builder.pen = body;
    builder.pen.move({{0, 1, 0}});
    builder.pen.part = builder.add_part("turret");
    builder.box({1.4f, 0.6f, 1.6f});
    builder.pen.part = builder.add_part("barrel");
    builder.rod({0, 0.3f, 0}, {0, 0.3f, 2.6f}, 0.12f);
    return std::make_shared<model>(builder.finish("vehicle"));
}

// Sorts its own copy. An even count gives the upper of the two middle values, the third of four.
// The list must not be empty.
float median(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void measure(const load& asked) {
    stage set;
    set.options.quality = asked.quality;
    std::vector<model_ptr> models;
    for (int i = 0; i < asked.meshes; ++i)
        models.push_back(make_vehicle(i));

    // Rounded up, so that the grid is nearly square: 10000 vehicles make 100 columns, 500 wide.
    const int columns = int(std::ceil(std::sqrt(asked.instances)));
    const float width = float(columns) * spacing;
    set.add_ground(width * 8, rgb(0x7c9058));
    set.look_at({width / 2, 0, width * 0.4f}, width * 0.7f);
    // One value sets both the end of the haze and the camera's far plane, so they stay equal.
    set.eye.far_plane = set.world.create("air").add<environment>().haze_end = width * 8;
    std::vector<object*> crowd;
    for (int i = 0; i < asked.instances; ++i) {
        crowd.push_back(&set.world.create("vehicle", {vec3(i % columns, 0, i / columns) * spacing}));
        crowd.back()->add<model_view>(models[i % asked.meshes]);
        crowd.back()->add<bar_view>().offset.y = 2.5f;
    }

    std::vector<float> ours, whole;
    for (int frame = 0; frame < asked.frames; ++frame) {
        // Each vehicle fires once in five seconds.
        for (int step = 0; step < 25; ++step) {
            // The 25 steps of 20 ms make half a second, in which a tenth of the crowd fires. For
            // 10000 vehicles that is 1000 shots, or 40 a step. The `<=` adds one more, so that
            // even a small crowd fires.
            for (int shot = 0; shot <= asked.instances / 250; ++shot) {
                play_effect(set.world, "muzzle_flash", set.world.cosmetic.pick(crowd)->world_pose());
                play_effect(set.world, "explosion", set.world.cosmetic.pick(crowd)->world_pose());
            }
            set.run_for(20ms);
        }
        // The clock starts after the world has moved on, so `whole` holds the time of the picture
        // alone. Saving comes after both figures are taken.
        const auto began = std::chrono::steady_clock::now();
        const auto picture = set.picture({1280, 720});
        whole.push_back(seconds(std::chrono::steady_clock::now() - began).count() * 1000);
        ours.push_back(set.renderer.figures().prepare_ms);
        if (!asked.shot.empty() && frame + 1 == asked.frames)
            picture.save_png(asked.shot);
    }

    const render_figures& last = set.renderer.figures();
    fmt::print(R"({{"instances": {}, "particles": {}, "triangles": {}, "draw_calls": {}, )"
               R"("prepare_ms": {:.2f}, "frame_ms": {:.1f}}})"
               "\n",
               last.instances, last.particles, last.triangles, last.draw_calls, median(ours), median(whole));
}

} // namespace

void add_draw_load(CLI::App& lab) {
    auto asked = std::make_shared<load>();
    auto* command = lab.add_subcommand("draw-load", "Measures the renderer under a crowd of vehicles");
    // The lower limits matter to measure: it picks from the crowd, divides by the number of meshes
    // and takes a median over the frames, so none of these may be zero.
    command->add_option("--instances", asked->instances)->check(CLI::Range(1, 50000))->capture_default_str();
    command->add_option("--meshes", asked->meshes)->check(CLI::Range(1, 1000))->capture_default_str();
    command->add_option("--quality", asked->quality)->check(CLI::Range(0, 4))->capture_default_str();
    command->add_option("--frames", asked->frames)->check(CLI::Range(1, 1000))->capture_default_str();
    command->add_option("--shot", asked->shot, "Saves the last frame as a PNG");
    command->callback([=] { measure(*asked); });
}

} // namespace vx::lab
