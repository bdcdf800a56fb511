// What each quality level of the graphics settings buys.
#pragma once

#include <algorithm>

namespace vx {

struct quality_level {
    float resolution; // of the world's picture; the interface is always sharp
    int samples;
    int shadow_size; // 0 for no shadows
    int shadow_taps;

    static quality_level of(int quality) {
        constexpr quality_level levels[] = {
            {0.6f, 1, 0, 0}, {0.8f, 1, 1024, 1}, {1, 1, 2048, 4}, {1, 4, 2048, 4}, {1, 4, 3072, 8}};
        return levels[std::clamp(quality, 0, 4)];
    }
};

} // namespace vx
