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

} // namespace vx
