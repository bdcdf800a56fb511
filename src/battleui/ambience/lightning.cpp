/*
 * An endless routine raises and lowers a flag at random intervals, and the weather's light reads
 * it.
 */
#include "battleui/ambience/lightning.h"

#include "engine/audio/sound.h"
#include "engine/world.h"

namespace vx {

routine Lightning::cycle() {
    const auto between = [this](float low, float high) { return seconds(world().cosmetic.range(low, high)); };
    co_await wait(between(lightningOffMin, lightningOffMax));
    for (;;) {
        flashing = true;
        co_await wait(between(soundDelayMin, soundDelayMax));
        play_sound(world(), "thunder");
        // Counted from the thunder, so with the default ranges a flash lasts from 0.3 to 2.1
        // seconds.
        co_await wait(between(lightningOnMin, lightningOnMax));
        flashing = false;
        co_await wait(between(lightningOffMin, lightningOffMax));
    }
}

} // namespace vx
