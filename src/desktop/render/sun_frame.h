// Aims the shadow map at what a view shows.
#pragma once

#include "desktop/render/scene_view.h"

namespace vx {

// The matrix from the world to the sun's clip space, for a shadow map `texels` wide.
mat4 frame_for_sun(const scene_view& view, int texels);

} // namespace vx
