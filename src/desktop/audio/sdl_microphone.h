// Sound capture through SDL. The device is open only between `start` and `stop`.
#pragma once

#include <cstdint>

#include "engine/audio/microphone.h"

namespace vx {

class sdl_microphone final : public microphone {
public:
    ~sdl_microphone() override { stop(); }

    std::vector<std::string> devices() override;
    bool start(const std::string& name, int rate) override;
    void stop() override;
    std::vector<float> read() override;

private:
    std::uint32_t device = 0;
};

} // namespace vx
