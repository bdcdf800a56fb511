/*
 * Every number comes from next(), which advances one 64-bit state, so the same seed and the same
 * order of calls repeat the same results.
 */
#include "engine/random.h"

namespace vx {

// SplitMix64: every seed, 0 included, gives a well-mixed sequence.
std::uint32_t random_source::next() {
    std::uint64_t mixed = state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ mixed >> 30) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
    return std::uint32_t((mixed ^ mixed >> 31) >> 32);
}

int random_source::range(int low, int high) {
    if (high <= low)
        return low;
    // Scales 32 random bits to the width: range(2, 6) with 0x80000000 gives 2 + 2 = 4. The 64-bit
    // difference cannot overflow, even from the lowest int to the highest.
    return int(low + std::int64_t(next() * std::uint64_t(std::int64_t(high) - low) >> 32));
}

vec3 random_source::in_unit_sphere() {
    for (;;) {
        // Points in the cube's corners are drawn again, which keeps the spread even but makes the
        // count of numbers used vary.
        const vec3 point{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (glm::dot(point, point) <= 1)
            return point;
    }
}

vec3 random_source::in_unit_disc() {
    for (;;) {
        const vec3 point{range(-1.f, 1.f), 0, range(-1.f, 1.f)};
        if (glm::dot(point, point) <= 1)
            return point;
    }
}

} // namespace vx
