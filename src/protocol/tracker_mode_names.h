// A tanker's step travels as its name; these are in the order of the enumeration.
#pragma once

#include <array>
#include <string_view>

namespace vx {

inline constexpr std::array<std::string_view, 6> tracker_mode_names = {
    "must_go_near_oil", "must_wait_landing", "must_go_to_oil_landing",
    "load_oil",         "must_go_to_base",   "unload_oil"};

} // namespace vx
