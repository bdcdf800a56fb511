// Smooth noise over the ground plane, the same on every platform.
#pragma once

#include "engine/math.h"

namespace vx {

// From -1 to 1, with features about `size` across. Each `pattern` is unrelated to the others.
inline float noise(vec2 at, float size, std::uint32_t pattern) {
    const auto corner = [pattern](int x, int y) {
        std::uint32_t bits =
            std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ pattern * 0xcb1ab31fu;
        bits = (bits ^ bits >> 15) * 0x2c1b3c6du;
        bits = (bits ^ bits >> 12) * 0x297a2d39u;
        return float(bits >> 8) / float(1 << 23) - 1;
    };
    // Turned, so that the lattice does not line up with the camera, and moved clear of negative numbers.
    const vec2 scaled = vec2(0.8f * at.x + 0.6f * at.y, 0.8f * at.y - 0.6f * at.x) / size + 1024.f;
    const int x = int(scaled.x), y = int(scaled.y);
    const vec2 share = scaled - vec2(x, y), eased = share * share * (3.f - 2.f * share);
    return glm::mix(glm::mix(corner(x, y), corner(x + 1, y), eased.x),
                    glm::mix(corner(x, y + 1), corner(x + 1, y + 1), eased.x), eased.y);
}

} // namespace vx
