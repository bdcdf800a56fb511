// How many bytes the program has asked for through `new`, since it started. Frees are not subtracted, so
// the growth between two frames is what that frame allocated.
#pragma once

#include <cstdint>

namespace vx {

std::int64_t bytes_allocated();

} // namespace vx
