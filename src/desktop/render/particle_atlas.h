// The pictures of particles, painted at start-up into one texture.
#pragma once

#include "desktop/gl/texture.h"
#include "engine/graphics/particles/effect_library.h"

namespace vx::particle_atlas {

inline constexpr int cells_across = 5;

// Red: shade. Green: the white-hot core. Alpha: cover.
gl::texture paint();
// `luck`, from 0 to 1, picks among the picture's variants.
int cell_of(particle_picture picture, float luck);

} // namespace vx::particle_atlas
