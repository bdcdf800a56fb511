// Opens web pages in the player's browser, as a service of the world.
#pragma once

#include <string>
#include <vector>

namespace vx {

class link_opener {
public:
    virtual ~link_opener() = default;

    // Links come from servers and settings, so anything but a plain http or https address is refused.
    // False also when no browser could be started.
    bool open(const std::string& url);

private:
    virtual bool launch(const std::string& url) = 0;
};

// Only remembers the links: for tests and runs without a window.
class memory_link_opener final : public link_opener {
public:
    std::vector<std::string> opened;

private:
    bool launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

} // namespace vx
