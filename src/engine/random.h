// A small seeded random source that gives the same numbers on every platform.
#pragma once

#include "engine/math.h"

namespace vx {

class random_source {
public:
    explicit random_source(std::uint64_t seed = 1) : state(seed) {}

    std::uint32_t next();
    // From 0 up to, but without, 1.
    float value() { return float(next() >> 8) / float(1 << 24); }
    float range(float low, float high) { return low + (high - low) * value(); }
    // `high` is left out; an empty range gives `low`.
    int range(int low, int high);
    bool chance(float probability) { return value() < probability; }
    vec3 in_unit_sphere();
    vec3 in_unit_disc(); // on the ground plane

    template <class Range>
    auto& pick(Range& items) {
        return items[range(0, int(std::size(items)))];
    }

private:
    std::uint64_t state;
};

} // namespace vx
