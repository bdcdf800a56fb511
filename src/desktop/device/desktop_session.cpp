/*
 * Reaches the desktop through SDL's clipboard and through external programs. A notification is
 * handed to systemd as a timer that runs notify-send, so the game need not be running when it is
 * due. The id returned for it is all that cancelling needs, since the unit's name follows from it.
 */
#include "desktop/device/desktop_session.h"

#include <ctime>

#include <SDL_clipboard.h>
#include <fmt/core.h>

#include "desktop/device/process.h"

namespace vx {
namespace {

bool can_notify() {
    return std::getenv("DBUS_SESSION_BUS_ADDRESS") && program_installed("systemd-run") &&
           program_installed("notify-send");
}

std::string unit_name(int id) {
    return fmt::format("vantorix-notification-{}", id);
}

// A channel that was never registered is an ordinary one.
std::string urgency_of(const std::map<std::string, notification_channel>& channels, const std::string& id) {
    const auto found = channels.find(id);
    // Importance 3 is normal, 2 and below is low, 4 and above is critical.
    const int importance = found == channels.end() ? 3 : found->second.importance;
    return importance <= 2 ? "low" : importance >= 4 ? "critical" : "normal";
}

} // namespace

std::string desktop_clipboard::text() const {
    // SDL allocates this text, so it is copied and then freed; null becomes an empty string.
    char* held = SDL_GetClipboardText();
    std::string copy = held ? held : "";
    SDL_free(held);
    return copy;
}

void desktop_clipboard::set_text(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

bool desktop_link_opener::launch(const std::string& url) {
    return start_program({"xdg-open", url});
}

std::optional<int> desktop_notifier::schedule(const notification& message) {
    if (!can_notify())
        return std::nullopt;
    // Ids follow the clock, so that they differ from those of earlier runs.
    const auto now = std::time(nullptr);
    // At 1,700,000,123 the id is 700,000,123, which fits an int. A second notification in that
    // same second gets 700,000,124.
    last_id = std::max(last_id + 1, int(now % 1'000'000'000));
    // The timer gets an absolute time: 1,700,000,000 with a delay of 60 gives @1700000060. Each
    // "--" ends the options, so a title that starts with a dash stays text.
    const bool started = start_program({"systemd-run", "--user", "--collect", "--unit=" + unit_name(last_id),
                                        fmt::format("--on-calendar=@{}", now + message.delay.count()), "--",
                                        "notify-send", "--app-name=Vantorix", "--category=" + message.channel,
                                        "--urgency=" + urgency_of(channels, message.channel), "--",
                                        message.title, message.text});
    return started ? std::optional(last_id) : std::nullopt;
}

void desktop_notifier::cancel(int id) {
    if (can_notify())
        start_program({"systemctl", "--user", "stop", unit_name(id) + ".timer"});
}

} // namespace vx
