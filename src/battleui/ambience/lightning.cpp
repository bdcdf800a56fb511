#include "battleui/ambience/lightning.h"

#include "engine/audio/sound.h"
#include "engine/world.h"

namespace vx {

routine Lightning::cycle() {
    const auto between = [this](float low, float high) { return seconds(world().cosmetic.range(low, high)); };
    for (;;) {
        co_await wait(between(5, 30));
        flashing = true;
        co_await wait(between(0.25f, 2));
        play_sound(world(), "thunder");
        co_await wait(between(0.05f, 0.1f));
        flashing = false;
    }
}

} // namespace vx
