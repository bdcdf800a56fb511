/*
 * Runs single script commands against a driven game and checks which ones fail, with what words,
 * and where drags, taps and pinches land. The fixture parses a line, looks up its first word in
 * the command table and calls the command with the rest. A script_error comes back as its text, so
 * an empty string means success. The widgets under test hang on one panel of the top layer.
 */
#include <gmock/gmock.h>

#include "engine/graphics/camera.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "lab/drive/script_commands.h"

namespace vx::lab {
namespace {

using testing::HasSubstr;

struct drive : testing::Test {
    drive() { add_screen_commands(table); }

    // The error, if any.
    std::string run(std::string_view source) {
        try {
            script_line line(source, "test");
            table.at(line.text())(game, line);
            return {};
        } catch (const script_error& error) {
            return error.what();
        }
    }

    command_table table;
    driver game{{}};
    // Built from game, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    ui::panel& sheet = game.app().canvas().root(ui::layer::top).add<ui::panel>().arrange_as(ui::flow::stack);
};

TEST_F(drive, what_a_player_cannot_do_fails) {
    int taps = 0;
    const auto add = [&](const char* name, ui::anchor at) -> ui::button& {
        return sheet.add<ui::button>(name, name, [&] { ++taps; }).anchored(at);
    };
    add("under", ui::anchor::top);
    // It shares the anchor of the button before it and lies over it, which is why a tap on that
    // one is refused.
    add("over_it", ui::anchor::top);
    add("away", ui::anchor::left).offset({-500, 0});
    add("off", ui::anchor::right).enabled(false);
    add("hidden", ui::anchor::bottom).hide();

    for (const auto& [command, error] : {std::pair{"tap under", "covered by over_it"},
                                         {"tap away", "off the screen"},
                                         {"tap off", "disabled"},
                                         {"tap \"hidden\"", "not on the screen"},
                                         {"wait-for hidden 1", "not on the screen"},
                                         {"expect-no off", "is on the screen"},
                                         {"type x", "no field"},
                                         {"wait soon", "not a number"},
                                         {"tap \"over", "not closed"},
                                         {"audit", "overlaps"}})
        EXPECT_THAT(run(command), HasSubstr(error)) << command;
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(run("tap \"over_it\"  # a comment"), "");
    EXPECT_EQ(taps, 1);
}

TEST_F(drive, a_drag_ends_over_its_point_of_the_world) {
    auto& eye = game.app().world().create("eye", {{0, 30, -25}, euler(50, 0, 0)}).add<camera>();
    vec3 ground{};
    sheet.anchored(ui::anchor::bottom).add<ui::button>("card").on_drag_end = [&](const pointer& finger) {
        const ray aim = eye.screen_ray(finger.position);
        // The ray is followed to height 0. From a height of 30, with a direction whose y is
        // -0.766, that is 30 / 0.766, about 39 units along.
        ground = aim.at(-aim.origin.y / aim.direction.y);
    };
    game.frame();
    EXPECT_EQ(run("drag card to world 10 5"), "");
    EXPECT_LT(glm::distance(ground, {10, 0, 5}), 0.01f);
    EXPECT_THAT(run("tap world 900 0"), HasSubstr("off the screen"));

    float spread = 0;
    game.app().canvas().input().on_pinch.subscribe(eye, [&](float by) { spread += by; });
    EXPECT_EQ(run("pinch -80"), "");
    EXPECT_NEAR(spread, -80, 0.01);
}

} // namespace
} // namespace vx::lab
