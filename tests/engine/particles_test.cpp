/*
 * Plays effects in a small world and inspects the particle system's lists of flying and steady
 * particles. The fixture's frame() advances the world first and the particles after it, so the
 * system sees where emitters have moved in that frame. A camera over the origin decides what
 * counts as in sight, and several tests place effects far to the east to be out of it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/data/data_node.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/particles/particle_system.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {
namespace {

struct particles : testing::Test {
    particles() {
        game.provide(options);
        game.provide(system);
        game.create("camera", {{0, 20, -17}, euler(50, 0, 0)}).add<camera>();
        frame(step_time);
    }

    void frame(float dt) {
        game.advance(dt);
        system.advance();
    }

    // Drags an emitter 20 along x in some frames, and gives where its particles were born.
    std::vector<float> trail_of(const char* effect, int frames) {
        object& source = game.create("source");
        source.add<effect_emitter>(effect);
        // Only particles born after this moment count, so a second trail in one test is not mixed
        // up with the first one's.
        const double began = system.now();
        for (int i = 0; i <= frames; ++i) {
            source.set_position({20.f * float(i) / float(frames), 0, 0});
            // The drag always lasts 0.4 seconds: 40 frames of 0.01 or 2 frames of 0.2, at 50 a
            // second either way. One more frame before it stands at the start.
            frame(0.4f / float(frames));
        }
        source.destroy();
        std::vector<float> places;
        for (const auto& each : system.flying())
            if (each.born > began && each.layer->picture == particle_picture::puff)
                places.push_back(each.origin.x);
        return places;
    }

    graphics_options options;
    world game;
    // Built on the world and so declared after it; the options come first and outlive both.
    particle_system system{game, effect_library(data_folder() / "effects")};
};

TEST_F(particles, a_trail_is_even_at_any_frame_rate) {
    const auto smooth = trail_of("missile_trail", 40), jerky = trail_of("missile_trail", 2);
    ASSERT_GT(smooth.size(), 20u);
    ASSERT_EQ(smooth.size(), jerky.size());
    for (std::size_t i = 0; i < smooth.size(); ++i)
        EXPECT_NEAR(smooth[i], jerky[i], 0.01f);
}

TEST_F(particles, dust_follows_its_setting) {
    EXPECT_FALSE(trail_of("dust", 10).empty());
    // The setting changes after the system was built and must still take effect.
    options.dust = false;
    EXPECT_TRUE(trail_of("dust", 10).empty());
}

TEST_F(particles, a_barrage_is_bounded_ends_and_leaves_the_rules_dice_alone) {
    // A copy of the game's generator. Had any effect drawn from the original, the two would give
    // different numbers at the end.
    auto dice = game.random;
    for (int i = 0; i < 2000; ++i)
        play_effect(game, "explosion", {});
    EXPECT_GT(system.flying().size(), 1000u);
    // All 2000 explosions fall into one frame, so this bound leaves fewer than five particles for
    // each.
    EXPECT_LT(system.flying().size(), 10000u);
    frame(60);
    EXPECT_TRUE(system.flying().empty());
    EXPECT_EQ(dice.next(), game.random.next());
}

TEST_F(particles, out_of_sight_only_the_scorch_mark_is_made) {
    play_effect(game, "explosion", {{400, 0, 0}});
    ASSERT_EQ(system.flying().size(), 1u);
    EXPECT_EQ(system.flying()[0].layer->picture, particle_picture::scorch);
}

TEST_F(particles, neither_the_sea_nor_the_air_is_scorched) {
    auto& sea = game.create("sea").add<water_view>();
    sea.low = {300, -50};
    sea.high = {500, 50};
    sea.columns = 2;
    // Two columns and two rows: -1 along the western edge at x = 300 and 4 along the eastern edge
    // at x = 500. The explosion at 320 is over land, the one at 480 over water, and the one at 330
    // is 12 up in the air.
    sea.depths = {-1, 4, -1, 4};
    for (const vec3 at : {vec3(320, 0, 0), vec3(480, 0, 0), vec3(330, 12, 0)})
        play_effect(game, "explosion", {at});
    ASSERT_EQ(system.flying().size(), 1u);
    EXPECT_EQ(system.flying()[0].origin.x, 320);
}

TEST_F(particles, a_steady_effect_ends_with_its_emitter) {
    auto& emitter = game.create("shielded").add<effect_emitter>("shield");
    frame(step_time);
    EXPECT_FALSE(system.steady().empty());
    emitter.enabled = false;
    // The list of steady effects is brought up to date by a frame, so one must pass after each
    // change.
    frame(step_time);
    EXPECT_TRUE(system.steady().empty());
}

TEST_F(particles, an_unknown_effect_is_reported_once) {
    log_stream log;
    int errors = 0;
    log.on_line.subscribe(system, [&](log_level, std::string_view) { ++errors; });
    game.provide(log);
    play_effect(game, "confetti", {});
    play_effect(game, "confetti", {});
    // The log is local and the world outlives it, so it is withdrawn before it goes out of scope.
    game.withdraw<log_stream>();
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace vx
