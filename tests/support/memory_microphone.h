// A microphone that hears what a test tells it to, while it is on.
#pragma once

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/microphone.h"

namespace vx {

class memory_microphone final : public microphone {
public:
    std::vector<std::string> devices() override { return {"Microphone"}; }
    bool start(const std::string&, int rate) override {
        open_rate = rate;
        return true;
    }
    void stop() override {
        open_rate = 0;
        captured.clear();
    }
    std::vector<float> read() override { return std::exchange(captured, {}); }

    bool recording() const { return open_rate > 0; }
    // One call carries on where the last one ended.
    void hear_tone(float hertz, float duration, float height = 0.5f) {
        for (long left = std::lround(duration * float(open_rate)); left > 0; --left) {
            captured.push_back(height * float(std::sin(phase)));
            phase += 2 * std::numbers::pi * hertz / open_rate;
        }
    }

private:
    int open_rate = 0;
    double phase = 0;
    std::vector<float> captured;
};

} // namespace vx
