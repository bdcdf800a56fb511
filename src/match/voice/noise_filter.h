// Silences the microphone between words, and takes the room's hiss, learned meanwhile, out of the words.
#pragma once

#include <span>

namespace vx {

class noise_filter {
public:
    // For one packet's samples.
    void ProcessNoiseCancellation(std::span<float> samples);

private:
    float noise_level = 0;
    int packets_held_open = 0;
};

} // namespace vx
