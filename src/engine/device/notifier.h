// Notifications that the device shows later, when the game may have ended; a service of the world.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace vx {

struct notification {
    std::string channel, title, text;
    std::chrono::seconds delay{};
};

class notifier {
public:
    virtual ~notifier() = default;

    // Gives its id, or nothing when this device cannot show one.
    virtual std::optional<int> schedule(const notification& message) = 0;
    // The id may come from an earlier run.
    virtual void cancel(int id) = 0;
};

// Only remembers them: for tests and runs without a window.
class memory_notifier final : public notifier {
public:
    std::optional<int> schedule(const notification& message) override {
        scheduled[++last_id] = message;
        return last_id;
    }
    void cancel(int id) override { scheduled.erase(id); }

    std::map<int, notification> scheduled;

private:
    int last_id = 0;
};

} // namespace vx
