/*
 * Opens a sound device on a driver chosen by name and checks both outcomes: without a device the
 * world has no mixer and sounds can still be asked for, and with SDL's dummy driver sound flows
 * both out and in.
 */
#include <thread>

#include <SDL_hints.h>
#include <gtest/gtest.h>

#include "desktop/audio/sound_device.h"
#include "engine/world.h"

namespace vx {
namespace {

std::unique_ptr<sound_device> open_with_driver(world& home, const char* driver) {
    // Set before opening, and at override priority so that a driver named in the environment does
    // not win.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    return sound_device::open(home);
}

TEST(sound_device, leaves_the_world_silent_when_there_is_none) {
    world home;
    EXPECT_EQ(open_with_driver(home, "missing"), nullptr);
    EXPECT_EQ(home.find_service<mixer>(), nullptr);
    play_sound(home, "click");
    play_music(home, "menu");
}

TEST(sound_device, draws_from_the_mixer_and_captures) {
    world home;
    const auto device = open_with_driver(home, "dummy");
    ASSERT_NE(device, nullptr);
    device->update();
    auto& input = home.service<microphone>();
    ASSERT_TRUE(input.start("", 11000));
    const auto stream = home.service<mixer>().open_stream(11000);
    stream->push(std::vector(100, 0.5f));

    std::size_t captured = 0;
    // Ends once the stream is drained and something was captured, or after 1000 turns of 5 ms.
    for (int turn = 0; turn < 1000 && (stream->frames_waiting() > 0 || captured == 0); ++turn) {
        std::this_thread::sleep_for(5ms);
        captured += input.read().size();
    }
    EXPECT_EQ(stream->frames_waiting(), 0u);
    EXPECT_GT(captured, 0u);
}

} // namespace
} // namespace vx
