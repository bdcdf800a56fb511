// Every device service of a Linux machine, for one profile. Must outlive the world that it is provided to.
#pragma once

#include <memory>

#include "desktop/device/curl_http_client.h"
#include "desktop/device/enet_network.h"
#include "desktop/device/log_output.h"
#include "desktop/device/sqlite_preferences.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_info.h"

namespace vx {

class clipboard;
class link_opener;
class notifier;
class reachability;

class desktop_devices {
public:
    // An unattended run, such as a script, leaves the desktop's clipboard, browser and notifications alone,
    // and always has a network.
    enum class audience { player, unattended };

    // Throws std::runtime_error when the profile cannot be used.
    desktop_devices(const std::filesystem::path& profile_folder, audience run_for);
    ~desktop_devices();

    void provide_to(world& in);
    // Once a frame, before the world advances.
    void pump();

    device_info info;
    log_stream log;
    app_lifecycle lifecycle;

private:
    log_output output;

public:
    sqlite_preferences preferences;
    curl_http_client http;
    enet_network udp;

private:
    std::unique_ptr<clipboard> copied;
    std::unique_ptr<link_opener> links;
    std::unique_ptr<notifier> notifications;
    std::unique_ptr<reachability> network;
    bool screen_kept_on = false;
};

} // namespace vx
