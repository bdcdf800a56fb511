// A line that a probe draws in the world to show what it found, and that goes by itself.
#pragma once

#include "engine/scene.h"

namespace vx {

namespace probe_colors {
inline constexpr color green{0, 1, 0, 1}, red{1, 0, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1};
}

void draw_probe_line(world& in, vec3 from, vec3 to, color tint, seconds lasting = seconds(5));

} // namespace vx
