// Sounds, by their names in data/sounds/. A world without a sound device stays silent at no cost.
#pragma once

#include "engine/scene.h"

namespace vx {

// Plays once on the effects bus, fading with its distance from the main camera.
void play_sound(world& in, std::string_view name, vec3 at, float volume = 1);
// Plays once, from nowhere in particular: buttons and alerts.
void play_sound(world& in, std::string_view name);
// Fades over to a looping piece on the music bus; an empty name fades to silence.
void play_music(world& in, std::string_view name);

// Loops a sound at its object while that is active and this is enabled: engines, rotors, fire.
struct sound_source final : component {
    explicit sound_source(std::string name, float volume = 1) : name(std::move(name)), volume(volume) {}

    std::string name;
    float volume;
    float pitch = 1;
};

} // namespace vx
