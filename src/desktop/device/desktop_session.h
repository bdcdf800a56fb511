// The services that reach into the player's desktop: its clipboard, browser and notifications.
#pragma once

#include "engine/device/clipboard.h"
#include "engine/device/link_opener.h"
#include "engine/device/notifier.h"

namespace vx {

// Works while a window is open.
class desktop_clipboard final : public clipboard {
public:
    std::string text() const override;
    void set_text(const std::string& text) override;
};

class desktop_link_opener final : public link_opener {
    bool launch(const std::string& url) override;
};

// Leaves each notification with a timer of the user's service manager, which lasts until they log out.
class desktop_notifier final : public notifier {
public:
    void register_channel(const notification_channel& channel) override { channels[channel.id] = channel; }
    std::optional<int> schedule(const notification& message) override;
    void cancel(int id) override;

private:
    int last_id = 0;
    std::map<std::string, notification_channel> channels;
};

} // namespace vx
