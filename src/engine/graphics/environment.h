// The light, air and sea of a scene. A scene without an environment gets these defaults.
#pragma once

#include "engine/scene.h"

namespace vx {

struct environment final : component {
    // From the side: a sun behind the camera would hide every shadow behind what casts it.
    vec3 to_sun{-0.66f, 0.73f, -0.16f};
    color sun = rgb(0xfff0d6), sky = rgb(0x9fc3e8), ground_bounce = rgb(0x8a7a60);
    color haze = rgb(0xc9d8e2);
    float haze_start = 70, haze_end = 330;
};

// A sheet of moving water at its object's height, pale where it is shallow.
struct water_view final : component {
    vec2 low{}, high{}; // corners, as x and z
    color deep = rgb(0x14587a), shallow = rgb(0x5cc4c0);
    // Depths of the sea bed on an even grid from `low` to `high`, a row for each z; 0 or less is land.
    int columns = 0;
    std::vector<float> depths;
};

// What the player's graphics settings switch; a service of the world.
struct graphics_options {
    int quality = 3; // from 0 to 4: resolution, shadows, anti-aliasing, particle counts
    bool bloom = true;
    bool beauty = true;       // sharpening and richer colour
    bool post_effects = true; // grading and vignette
    int post_profile = 0;     // 0 warm and mild, 1 cinematic
    bool dust = true;
    bool vertical_sync = true;
    int frame_rate = 60;
};

} // namespace vx
