// A piece of sound, ready to be played.
#pragma once

#include <memory>
#include <vector>

namespace vx {

// Frames a second, of every clip and of the mixer's output.
inline constexpr int sample_rate = 32000;

struct clip {
    // From -1 to 1; left and right alternate when there are two channels.
    std::vector<float> samples;
    int channels = 1;
    bool loops = false;

    std::size_t frames() const { return samples.size() / channels; }
    float peak() const;
    // The level of its loudest tenth of a second, in decibels below full scale.
    float loudness() const;
    // Stops short of that where the peaks would clip.
    void set_loudness(float decibels);
};

using clip_ptr = std::shared_ptr<const clip>;

} // namespace vx
