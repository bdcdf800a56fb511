// Sound capture, in one channel. It is a service of a world that has a sound device.
#pragma once

#include <string>
#include <vector>

namespace vx {

class microphone {
public:
    virtual ~microphone() = default;

    virtual std::vector<std::string> devices() = 0;
    // An empty name means the default device. False when it cannot be opened.
    virtual bool start(const std::string& device, int rate) = 0;
    virtual void stop() = 0;
    // What has been captured since the last call, from -1 to 1.
    virtual std::vector<float> read() = 0;
};

// Hears what a test tells it to, while it is on.
class memory_microphone final : public microphone {
public:
    std::vector<std::string> devices() override { return {"Microphone"}; }
    bool start(const std::string& device, int rate) override;
    void stop() override;
    std::vector<float> read() override;

    bool recording() const { return open_rate > 0; }
    // One call carries on where the last one ended.
    void hear_tone(float hertz, float duration, float height = 0.5f);

private:
    int open_rate = 0;
    double phase = 0;
    std::vector<float> captured;
};

} // namespace vx
