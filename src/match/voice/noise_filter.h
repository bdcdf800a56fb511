// Learns the room's hiss from the first packets that carry any sound, then silences the microphone between
// words and takes that hiss out of the words.
#pragma once

#include <span>

namespace vx {

class noise_filter {
public:
    // For one packet's samples.
    void ProcessNoiseCancellation(std::span<float> samples);

    bool isNoiseProfileSet = false;

private:
    void UpdateNoiseProfile(float level);

    float noise_level = 0;
};

} // namespace vx
