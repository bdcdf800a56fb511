/*
 * Describes the player and device to a crash service once, then forwards each distinct error line
 * of the log to it. If the setting is off or the service's check fails, the constructor returns
 * before subscribing and no log line is forwarded.
 */
#include "startup/reports/trace_error.h"

#include "core/safe_calculator.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_info.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {

TraceError::TraceError(world& home, crash_service& service) : home(home), service(service) {
    const auto& store = home.service<safeCalculator>();
    if (store.GetInt("pl_send_crashrep_error", 1) != 1)
        return;
    if (const auto problem = service.check_dependencies(); !problem.empty()) {
        log_error(home, "Error reporting is off: " + problem);
        return;
    }

    const auto& device = home.service<device_info>();
    // Set before the subscription, so that the first report already carries them.
    service.set_attribute("email", store.GetString("email", "null"));
    service.set_attribute("randomsys", device.device_id);
    service.set_attribute("GameVersion", device.app_version);
    service.set_attribute("DeviceModel", device.model);
    service.set_attribute("Platform", device.platform);
    log_info(home, "Error reporting is ready");

    home.service<log_stream>().on_line.subscribe(*this, [this](log_level level, std::string_view line) {
        // Remembers the hash of each line for the life of this object, so an error repeated every
        // frame is reported once.
        if (level == log_level::error && reported.insert(std::hash<std::string_view>()(line)).second)
            this->service.report("Error: " + std::string(line));
    });
}

void TraceError::LoadGameData() {
    // Goes straight to the service, without the test for repeats, and before the app is told to
    // quit.
    service.report("Exception: Test exception triggered.");
    home.service<app_lifecycle>().quit();
}

} // namespace vx
