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

// Notifications of one channel share its name and importance: 1 least to 4 urgent, 3 the ordinary.
struct notification_channel {
    std::string id, name, description;
    int importance = 3;
};

class notifier {
public:
    virtual ~notifier() = default;

    // A channel registered again replaces the earlier one.
    virtual void register_channel(const notification_channel& channel) = 0;

    // Gives its id, or nothing when this device cannot show one.
    virtual std::optional<int> schedule(const notification& message) = 0;
    // The id may come from an earlier run.
    virtual void cancel(int id) = 0;
};

// Only remembers them: for tests and runs without a window.
class memory_notifier final : public notifier {
public:
    void register_channel(const notification_channel& channel) override { channels[channel.id] = channel; }
    std::optional<int> schedule(const notification& message) override {
        scheduled[++last_id] = message;
        return last_id;
    }
    void cancel(int id) override { scheduled.erase(id); }

    std::map<int, notification> scheduled;
    std::map<std::string, notification_channel> channels;

private:
    int last_id = 0;
};

} // namespace vx
