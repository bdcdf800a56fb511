// Raw bytes, as they are sent, compressed and stored.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vx {

using bytes = std::vector<std::uint8_t>;
using byte_view = std::span<const std::uint8_t>;

} // namespace vx
