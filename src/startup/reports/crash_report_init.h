// Starts the service that records crashes, and tells it who plays. A service of the world, for any code
// that wants to report; its calls do nothing when the crash service could not start.
#pragma once

#include <exception>

#include "startup/reports/crash_service.h"

namespace vx {

class world;

class CrashReportInit {
public:
    CrashReportInit(world& home, crash_service& service);

    void set_user();
    void SetUserIdentifier(const std::string& id) { SetCustomKey("user", id); }
    void SetCustomKey(const std::string& key, const std::string& value);
    void LogMessage(const std::string& text);
    void LogException(const std::exception& error);

private:
    world& home;
    crash_service* ready = nullptr;
};

} // namespace vx
