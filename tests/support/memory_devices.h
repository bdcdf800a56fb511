// Device services that touch nothing outside the process, for tests.
// Must outlive the world that it is provided to.
#pragma once

#include "engine/device/app_lifecycle.h"
#include "engine/device/clipboard.h"
#include "engine/device/device_info.h"
#include "engine/device/link_opener.h"
#include "engine/device/notifier.h"
#include "engine/device/preference_store.h"
#include "engine/device/reachability.h"
#include "engine/log.h"
#include "engine/world.h"
#include "support/scripted_http.h"

namespace vx {

// Bundles in-memory fakes of the device services and registers them with a world in one call. Code
// in that world finds them by type, while a test scripts or reads the same objects directly, for
// example through http.answer.
struct memory_devices {
    memory_preferences preferences;
    scripted_http http;
    memory_clipboard copied;
    memory_link_opener links;
    fixed_reachability network;
    memory_notifier notifications;
    app_lifecycle lifecycle;
    log_stream log;
    device_info info{.device_id = "simulated", .model = "Simulated", .memory_megabytes = 4096};

    void provide_to(world& in) {
        // The explicit type registers a fake under its interface instead of its own class;
        // lifecycle, log and info go in under their own types.
        in.provide<preference_store>(preferences);
        in.provide<http_client>(http);
        in.provide<clipboard>(copied);
        in.provide<link_opener>(links);
        in.provide<reachability>(network);
        in.provide<notifier>(notifications);
        in.provide(lifecycle);
        in.provide(log);
        in.provide(info);
    }
};

} // namespace vx
