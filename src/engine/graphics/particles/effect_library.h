// The definitions of the particle effects, from data/effects/. An effect is a list of layers, and a layer
// is one kind of particle. docs/effects.md explains the fields.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"

namespace vx {

enum class particle_picture {
    puff,
    flame,
    glow,
    star,
    ring,
    chunk,
    coin,
    plus,
    scorch,
    bubble,
    foam,
    chevron
};

enum class particle_facing {
    camera,
    upright, // to the camera, and never turned
    motion,  // stretched along its flight
    flat,    // level, at its own height
    ground,  // level, on the ground below
};

// Lengths and speeds are for an effect of size 1, in the effect's own axes. A pair is a range to draw from.
struct effect_layer {
    particle_picture picture{};
    particle_facing facing{};

    int count = 0;       // when played once
    float rate = 0;      // each second, from an emitter
    float spacing = 0;   // one for each such length that an emitter travels
    bool steady = false; // one that stays with its emitter and goes through its life again and again
    bool is_dust = false;
    float around_camera = 0; // weather: the width of the patch that it fills

    vec2 delay{}, life{1};
    vec3 offset{}, scatter{};
    vec3 velocity{}, burst{};
    float outwards = 0; // a level speed, away from the middle
    float drag = 0, rise = 0;

    vec2 size{1}; // at birth and at the end
    float variety = 0, stretch = 0, spin = 0;
    std::vector<color> colors; // evenly spread over its life
    vec2 glow{};               // at birth and at the end: 0 covers what is behind, 1 adds light to it
};

using effect_definition = std::vector<effect_layer>;

class effect_library {
public:
    // Throws content_error for a wrong or unknown field.
    explicit effect_library(const std::filesystem::path& folder);

    const effect_definition* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, effect_definition, std::less<>> effects;
};

} // namespace vx
