// Curves for tweens. Each maps 0 to 0 and 1 to 1.
#pragma once

namespace vx::ease {

constexpr float in(float t) {
    return t * t;
}
constexpr float out(float t) {
    return 1 - in(1 - t);
}
constexpr float in_out(float t) {
    return t * t * (3 - 2 * t);
}
// Overshoots by a tenth, then settles.
constexpr float out_back(float t) {
    const float u = t - 1;
    return 1 + u * u * (2.7f * u + 1.7f);
}

} // namespace vx::ease
