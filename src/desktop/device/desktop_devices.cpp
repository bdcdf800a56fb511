/*
 * Builds the device services for one profile and lends them to a world. The audience decides
 * whether clipboard, links, notifications and network state are the desktop's own or
 * self-contained substitutes. Each pump then delivers network results and applies the app's wish
 * about the screen.
 */
#include "desktop/device/desktop_devices.h"

#include <SDL_video.h>

#include "desktop/device/desktop_session.h"
#include "desktop/device/interface_reachability.h"
#include "desktop/device/profile.h"
#include "engine/world.h"

namespace vx {

// Member order matters: the folder in info gives the other two their paths, and the log exists
// before preferences can report a problem to it.
desktop_devices::desktop_devices(const std::filesystem::path& profile_folder, audience run_for)
    : info(open_profile(profile_folder)), output(log, info.profile_folder / "vantorix.log"),
      preferences(info.profile_folder / "preferences.db",
                  [this](const std::string& problem) { log.on_line(log_level::error, problem); }) {
    if (run_for == audience::player) {
        copied = std::make_unique<desktop_clipboard>();
        links = std::make_unique<desktop_link_opener>();
        notifications = std::make_unique<desktop_notifier>();
        network = std::make_unique<interface_reachability>();
    } else {
        copied = std::make_unique<memory_clipboard>();
        links = std::make_unique<memory_link_opener>();
        notifications = std::make_unique<memory_notifier>();
        network = std::make_unique<fixed_reachability>();
    }
}

desktop_devices::~desktop_devices() = default;

void desktop_devices::provide_to(world& in) {
    in.provide(info);
    in.provide(log);
    in.provide(lifecycle);
    // The explicit type registers the service under the engine's interface, not its desktop class.
    in.provide<preference_store>(preferences);
    in.provide<http_client>(http);
    in.provide<udp_network>(udp);
    in.provide(*copied);
    in.provide(*links);
    in.provide(*notifications);
    in.provide(*network);
}

void desktop_devices::pump() {
    http.pump();
    udp.pump();
    // SDL is called on a change alone. The exchange has already stored the new wish, which the
    // next line reads.
    if (std::exchange(screen_kept_on, lifecycle.keep_screen_on) != lifecycle.keep_screen_on)
        screen_kept_on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

} // namespace vx
