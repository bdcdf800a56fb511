// The indexes of the scenes that are not maps.
#pragma once

namespace vx {

inline constexpr int start_up_scene = 0, menu_scene = 1;

} // namespace vx
