// Hands the log's errors to a second crash service, with the account, the device and the version, unless
// the setting "pl_send_crashrep_error" forbids it.
#pragma once

#include <unordered_set>

#include "engine/handle.h"
#include "startup/reports/crash_service.h"

namespace vx {

class world;

class TraceError final : public trackable {
public:
    TraceError(world& home, crash_service& service);

    // For developers: sends a test report and ends the app.
    void LoadGameData();

private:
    world& home;
    crash_service& service;
    std::unordered_set<std::size_t> reported;
};

} // namespace vx
