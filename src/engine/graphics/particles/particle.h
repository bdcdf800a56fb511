// One particle. Its whole flight follows from how it was born, so nothing moves it from frame to frame.
#pragma once

#include <cmath>

#include "engine/graphics/particles/effect_library.h"

namespace vx {

struct particle {
    const effect_layer* layer;
    double born; // in game time
    float life;
    vec3 origin, velocity;
    float scale; // of its effect
    float luck;  // from 0 to 1: picks its turn, its size and the variant of its picture
    color tint;

    vec3 position_at(float age) const {
        const float coasted = layer->drag > 0 ? (1 - std::exp(-layer->drag * age)) / layer->drag : age;
        return origin + velocity * coasted + axis::up * (layer->rise * scale * age * age / 2);
    }

    vec3 velocity_at(float age) const {
        return velocity * std::exp(-layer->drag * age) + axis::up * (layer->rise * scale * age);
    }

    // It grows fast at first.
    float size_at(float age) const {
        const float left = 1 - age / life;
        return glm::mix(layer->size.y, layer->size.x, left * left * left) * scale *
               (1 + layer->variety * (glm::fract(luck * 37) * 2 - 1));
    }

    color color_at(float age) const {
        const auto& colors = layer->colors;
        const float along = age / life * float(colors.size() - 1);
        const std::size_t key = std::min(std::size_t(along), colors.size() - 2);
        return glm::mix(colors[key], colors[key + 1], along - float(key)) * tint;
    }
};

} // namespace vx
