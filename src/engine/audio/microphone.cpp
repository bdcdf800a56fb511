/*
 * A microphone held in memory: generated tones take the place of captured sound, and reading
 * empties the buffer.
 */
#include "engine/audio/microphone.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace vx {

bool memory_microphone::start(const std::string&, int rate) {
    open_rate = rate;
    return true;
}

void memory_microphone::stop() {
    open_rate = 0;
    captured.clear();
}

std::vector<float> memory_microphone::read() {
    return std::exchange(captured, {});
}

void memory_microphone::hear_tone(float hertz, float duration, float height) {
    // At a rate of 16000, 0.1 seconds gives 1600 samples. While stopped the rate is 0, so nothing
    // is added and the division is never reached. The phase carries over, so consecutive tones
    // join without a jump.
    for (long left = std::lround(duration * float(open_rate)); left > 0; --left) {
        captured.push_back(height * float(std::sin(phase)));
        phase += 2 * std::numbers::pi * hertz / open_rate;
    }
}

} // namespace vx
