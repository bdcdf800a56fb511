// The colours, light and plants of a landscape, from data/maps/moods.toml.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math.h"

namespace vx {

enum class plant { broadleaf, pine, palm, cactus };

struct map_mood {
    // Throws content_error.
    static map_mood load(std::string_view name);

    // The ground shades between its three tones.
    color ground, ground_dark, ground_dry;
    // Drifts of snow or sand, or lush grass, laid over the ground as thickly as the alpha says.
    color patches;
    color earth, sand, rock, summit;
    color deep_water, shallow_water;
    color sun, sky, haze;
    vec3 to_sun;

    // What grows in the woods, and what stands alone and on the hills.
    std::vector<plant> wood_plants, wild_plants;
    std::vector<color> leaves, flowers, crops;
    color needles;
    // From 0 to 1: how thickly things grow outside the woods.
    float lushness;
};

} // namespace vx
