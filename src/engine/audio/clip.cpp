/*
 * Measures a clip's peak and loudness and scales its samples to a wanted level.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <cmath>

namespace vx {

float clip::peak() const {
    float highest = 0;
    for (const float sample : samples)
        highest = std::max(highest, std::abs(sample));
    return highest;
}

float clip::loudness() const {
    // A tenth of a second is 3200 frames, or 6400 samples in stereo. The sum of squares slides
    // along by adding the newest sample and taking off the one that leaves the window.
    const std::size_t window = sample_rate / 10 * channels;
    // The tiny starting value keeps the logarithm finite for silence.
    double energy = 0, most = 1e-12;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        energy += samples[i] * samples[i];
        if (i >= window)
            energy -= samples[i - window] * samples[i - window];
        most = std::max(most, energy);
    }
    return float(10 * std::log10(most / double(window)));
}

void clip::set_loudness(float decibels) {
    constexpr float ceiling = 0.85f;
    // With a peak of 0.5 the gain stops at 1.7, however loud the request.
    const float gain =
        std::min(std::pow(10.f, (decibels - loudness()) / 20), ceiling / std::max(peak(), 1e-6f));
    for (float& sample : samples)
        sample *= gain;
}

} // namespace vx
