// Noise that tiles, from which the ground's grain, camouflage, waves and smoke are made.
#pragma once

#include "desktop/gl/texture.h"
#include "engine/math.h"

namespace vx {

// From 0 to 1. It repeats at every whole number, with `cells` bumps across at its coarsest.
float cloud_noise(vec2 at, int cells, int octaves, unsigned seed);

// Red: broad clouds. Green: finer clouds. Blue: flat, angular cells. Alpha: grain.
gl::texture make_noise_texture();

} // namespace vx
