#include "match/voice/noise_filter.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

constexpr float noiseGateThreshold = 0.01f, noiseReductionStrength = 0.5f;
// A quarter of a second, so that the quiet end of a word gets through.
constexpr int gate_hold = 5;

} // namespace

void noise_filter::ProcessNoiseCancellation(std::span<float> samples) {
    if (samples.empty())
        return;
    float level = 0;
    for (const float sample : samples)
        level += std::abs(sample) / float(samples.size());

    if (level >= noiseGateThreshold) {
        packets_held_open = gate_hold;
    } else if (packets_held_open > 0) {
        --packets_held_open;
    } else {
        noise_level = (noise_level + level) / 2;
        std::ranges::fill(samples, 0.f);
    }
    for (float& sample : samples)
        sample =
            std::copysign(std::max(0.f, std::abs(sample) - noise_level * noiseReductionStrength), sample);
}

} // namespace vx
