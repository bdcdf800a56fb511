#include "match/voice/noise_filter.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

constexpr float noiseGateThreshold = 0.01f, noiseReductionStrength = 0.5f;
// Below this a packet is taken for a microphone that gives nothing yet, which teaches nothing.
constexpr float silence = 0.001f;

} // namespace

void noise_filter::ProcessNoiseCancellation(std::span<float> samples) {
    if (samples.empty())
        return;
    float level = 0;
    for (const float sample : samples)
        level += std::abs(sample) / float(samples.size());

    // While it learns, the packets pass as they are.
    if (!isNoiseProfileSet)
        return UpdateNoiseProfile(level);
    if (level < noiseGateThreshold) {
        std::ranges::fill(samples, 0.f);
        return;
    }
    // The hiss comes off the size of each sample, which keeps its sign: the wave stays whole.
    for (float& sample : samples)
        sample =
            std::copysign(std::max(0.f, std::abs(sample) - noise_level * noiseReductionStrength), sample);
}

void noise_filter::UpdateNoiseProfile(float level) {
    noise_level = (noise_level + level) * 0.5f;
    if (level > silence)
        isNoiseProfileSet = true;
}

} // namespace vx
