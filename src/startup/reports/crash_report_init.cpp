/*
 * Passes keys, messages and exceptions on to a crash service through one pointer, which stays null
 * if the service's check fails and so turns each of those calls into nothing.
 */
#include "startup/reports/crash_report_init.h"

#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {

CrashReportInit::CrashReportInit(world& home, crash_service& service) : home(home) {
    if (const auto problem = service.check_dependencies(); !problem.empty()) {
        log_error(home, "Crash reporting is off: " + problem);
        return;
    }
    // Must come before set_user(), which ends in SetCustomKey() and would be dropped while this is
    // null.
    ready = &service;
    set_user();
    // Comes after the user is set, because the service may at once report the crash of the
    // previous run, and that report should carry the user.
    service.watch_for_crashes();
    log_info(home, "Crash reporting is ready");
}

void CrashReportInit::set_user() {
    if (const auto code = home.service<safeCalculator>().GetString("player_uniqe_code", ""); !code.empty())
        SetUserIdentifier(code);
}

void CrashReportInit::SetCustomKey(const std::string& key, const std::string& value) {
    if (ready)
        ready->set_attribute(key, value);
}

void CrashReportInit::LogMessage(const std::string& text) {
    if (ready)
        ready->add_message(text);
}

void CrashReportInit::LogException(const std::exception& error) {
    if (ready)
        ready->report(std::string("Exception: ") + error.what());
}

} // namespace vx
