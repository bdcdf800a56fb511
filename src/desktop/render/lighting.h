// The sun, sky light, shadows and haze that all surfaces share, as shader code and its uniforms.
#pragma once

#include <string>

#include "desktop/gl/program.h"
#include "desktop/render/scene_view.h"

namespace vx {

namespace texture_unit {
inline constexpr int own = 0, noise = 1, shadow = 2;
}

// Goes ahead of a fragment shader.
std::string lighting_code(int shadow_taps);
// Puts the program into use.
void use_with_lighting(const gl::program& shader, const scene_view& view);

} // namespace vx
