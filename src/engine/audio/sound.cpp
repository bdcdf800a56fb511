/*
 * Passes each request to the world's `sound_stage`, and drops it when the world has none. A sound
 * without a place goes on as `nullopt`, which leaves out distance and pan.
 */
#include "engine/audio/sound.h"

#include "engine/audio/sound_stage.h"
#include "engine/world.h"

namespace vx {

void play_sound(world& in, std::string_view name, vec3 at, float volume) {
    if (auto* stage = in.find_service<sound_stage>())
        stage->play(name, at, volume);
}

void play_sound(world& in, std::string_view name) {
    if (auto* stage = in.find_service<sound_stage>())
        stage->play(name, std::nullopt, 1);
}

void play_music(world& in, std::string_view name) {
    if (auto* stage = in.find_service<sound_stage>())
        stage->play_music(name);
}

} // namespace vx
