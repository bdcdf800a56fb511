/*
 * Draws small scenes into a picture and judges them by the colour at chosen places. The fixture is
 * itself a stage: a test puts blocks into its world, and seen_at draws a fresh frame and reads the
 * pixel where a point of the world falls. Effects that would alter the colours are off until a
 * test turns them on.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "desktop/render/stage.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/shapes.h"

namespace vx {
namespace {

constexpr glm::ivec2 size{320, 180};
constexpr color red = rgb(0xc01010), blue = rgb(0x1010c0), grey = rgb(0x909090);

// A body in the skin's colour, and beside it a part in the owner's.
model_ptr make_block() {
    mesh_builder builder;
    builder.pen.brush.paint = paint::primary;
    builder.box({3, 2, 3});
    builder.pen.part = builder.add_part("arm");
    builder.pen.brush.paint = paint::trim;
    // The arm stands 4 along x from the body, so a block at x = 6 has it at x = 10.
    builder.pen.move({{4, 0, 0}});
    builder.box({2, 2, 2});
    return std::make_shared<model>(builder.finish("block"));
}

bool is_red(color seen) {
    return seen.r > seen.g + 0.3f && seen.r > seen.b + 0.3f;
}

// Swaps red and blue and asks is_red: {0.1, 0.1, 0.8} becomes {0.8, 0.1, 0.1}, which passes.
bool is_blue(color seen) {
    return is_red({seen.b, seen.g, seen.r, 1});
}

struct rendering : testing::Test, stage {
    rendering() {
        options.bloom = options.beauty = options.post_effects = false;
        eye.viewport = size;
        add_ground(400, grey);
    }
    // Runs after the test's body while the stage still exists, so an OpenGL error left over from
    // the test fails it.
    ~rendering() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    model_view& place(vec3 at, color skin = red) {
        auto& view = world.create("block", {at}).add<model_view>(block);
        view.skin.primary = skin;
        view.trim = blue;
        return view;
    }

    color seen_at(vec3 point) { return picture(size).at(vec2(eye.to_screen(point))); }

    model_ptr block = make_block();
};

TEST_F(rendering, each_instance_has_its_own_paint_and_moving_parts) {
    auto& turned = place({-8, 0, 0});
    place({6, 0, 0}, blue);
    // A quarter turn swings the arm from x = -4 to z = 4 beside the body, and its old place must
    // be empty.
    turned.set_part_rotation(turned.part("arm"), euler(0, -90, 0));
    EXPECT_TRUE(is_red(seen_at({-8, 2, 0})));
    EXPECT_TRUE(is_blue(seen_at({6, 2, 0})));
    EXPECT_TRUE(is_blue(seen_at({10, 2, 0})));
    EXPECT_TRUE(is_blue(seen_at({-8, 2, 4})));
    EXPECT_FALSE(is_blue(seen_at({-4, 2, 0})));

    turned.show_part(turned.part("arm"), false);
    EXPECT_FALSE(is_blue(seen_at({-8, 2, 4})));
    turned.cameras = seen_by::minimap;
    EXPECT_FALSE(is_red(seen_at({-8, 2, 0})));
}

TEST_F(rendering, an_aircraft_above_the_camera_shades_the_ground_at_all_but_the_lowest_quality) {
    // The brightness without the aircraft, with which each quality is compared; at quality 0 the
    // ground is expected to stay bright.
    const float sunny = seen_at({}).g;
    place(environment().to_sun * 60.f - axis::up);
    for (options.quality = 0; options.quality <= 4; ++options.quality)
        EXPECT_EQ(seen_at({}).g<sunny * 0.75f, options.quality> 0) << "quality " << options.quality;
}

TEST_F(rendering, a_crowd_takes_no_more_draw_calls_than_one_and_the_unseen_are_left_out) {
    place({});
    picture(size);
    const render_figures alone = renderer.figures();
    for (int i = 0; i < 200; ++i) {
        place({float(i % 20) - 10, 0, float(i / 20)});
        // Far off to the side: these 200 must not be counted, so the instances rise by 200 and not
        // by 400.
        place({500, 0, float(i)});
    }
    picture(size);
    EXPECT_EQ(renderer.figures().draw_calls, alone.draw_calls);
    EXPECT_EQ(renderer.figures().instances, alone.instances + 200);
}

TEST_F(rendering, bars_show_through_models_and_rings_do_not) {
    object& holder = place({}, grey).self();
    auto& ring = holder.add<ring_view>();
    ring.radius = 6;
    ring.fill_alpha = 1;
    ring.tint = red;
    EXPECT_TRUE(is_red(seen_at({-4, 0, 0})));
    EXPECT_FALSE(is_red(seen_at({0, 2, 0})));

    auto& bar = holder.add<bar_view>();
    bar.size = {3, 1.5f};
    // The bar is 3 wide, from -1.5 to 1.5, so half filled it is blue up to 0.
    bar.fill = 0.5f;
    bar.tint = blue;
    EXPECT_TRUE(is_blue(seen_at({-0.6f, 0, 0})));
    EXPECT_FALSE(is_blue(seen_at({0.6f, 0, 0})));
}

TEST_F(rendering, each_post_setting_changes_the_picture) {
    place({});
    play_effect(world, "explosion", {{-6, 0, 0}}, 3);
    run_for(100ms);
    auto before = picture(size).rgb;
    for (bool* setting : {&options.bloom, &options.beauty, &options.post_effects}) {
        *setting = true;
        // The settings stay on one after another, so each picture is compared with the one just
        // before it. The world does not run in between, which leaves the setting as the only
        // change.
        const auto after = picture(size).rgb;
        EXPECT_TRUE(after != std::exchange(before, after));
    }
    options.post_profile = 1;
    EXPECT_TRUE(picture(size).rgb != before);
}

TEST_F(rendering, a_portrait_is_drawn_once_for_each_look) {
    const unsigned first = renderer.model_picture(block, {}, red, size);
    // The count must stay as it is when the same look is asked for again, as nothing is drawn for
    // it.
    const int calls = renderer.figures().draw_calls;
    EXPECT_EQ(renderer.model_picture(block, {}, red, size), first);
    EXPECT_EQ(renderer.figures().draw_calls, calls);
    EXPECT_NE(renderer.model_picture(block, {}, blue, size), first);
}

} // namespace
} // namespace vx
