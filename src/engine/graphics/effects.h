// Particle effects, by their names in data/effects/. They are looks alone: in a world that is not drawn
// they cost nothing.
#pragma once

#include "engine/scene.h"

namespace vx {

// Plays an effect once. `size` scales it; at 1 an explosion is about two units across.
void play_effect(world& in, std::string_view name, const pose& at, float size = 1,
                 color tint = rgb(0xffffff));
// A streak that flies from one point to another.
void play_tracer(world& in, vec3 from, vec3 to, color tint = rgb(0xffd27a));

// Emits a lasting effect from its object while that is active and this is enabled: fire, trails, wakes.
struct effect_emitter final : component {
    explicit effect_emitter(std::string name, vec3 offset = {}, float size = 1)
        : name(std::move(name)), offset(offset), size(size) {}

    std::string name;
    vec3 offset;
    float size;
    color tint = rgb(0xffffff);

    // Kept by the particle system.
    std::vector<float> owed; // the part of a particle that each layer has still to emit
    std::optional<vec3> last_position;
};

} // namespace vx
