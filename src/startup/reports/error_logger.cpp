/*
 * Listens to the log from construction on and posts errors to the web host as a form. Each line
 * passes the test of its kind, then the setting, then a cache of what was already sent, and only
 * then are the device's details gathered.
 */
#include "startup/reports/error_logger.h"

#include <fmt/core.h>

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"
#include "engine/device/http_client.h"
#include "engine/log.h"
#include "engine/world.h"
#include "protocol/server_address.h"
#include "protocol/web_api.h"
#include "startup/local_time.h"
#include "startup/reports/stack_trace.h"

namespace vx {

// The value is the index, so the names must keep the order of log_type: Warning is 2 and gives
// "Warning".
std::string_view log_type_name(log_type type) {
    static constexpr std::string_view names[]{"Error", "Assert", "Warning", "Log", "Exception"};
    return names[std::size_t(type)];
}

error_logger::error_logger(world& home)
    : home(home), switched_on(home.service<safeCalculator>().GetInt("pl_send_error", 1) == 1) {
    home.service<log_stream>().on_line.subscribe(*this, [this](log_level level, std::string_view line) {
        // Only an error's calls are worth the time it takes to gather them.
        switch (level) {
        case log_level::error:
            HandleLog(line, stack_trace_text(), log_type::Error);
            break;
        case log_level::warning:
            HandleLog(line, "", log_type::Warning);
            break;
        case log_level::info:
            HandleLog(line, "", log_type::Log);
            break;
        }
    });
}

void error_logger::HandleLog(std::string_view text, std::string_view stack, log_type kind) {
    if (kind != log_type::Error && kind != log_type::Exception)
        return;
    const auto type = log_type_name(kind);
    const auto& store = home.service<safeCalculator>();
    const auto* host = home.find_service<server_address>();
    // The setting must be 1 both at construction, where an absent one counts as 1, and now, where
    // it counts as 0. Switching it off works at once; switching it on needs a logger built
    // afterwards.
    if (!switched_on || !host || store.GetInt("pl_send_error", 0) != 1)
        return;
    // The key looks like "Error_123_-45". Since the stack is part of it, the same text from
    // another place in the code counts as a new error.
    const auto hash = [](std::string_view of) { return std::int32_t(std::hash<std::string_view>()(of)); };
    const bool first_time =
        errorLogCache.insert(fmt::format("{}_{}_{}", type, hash(text), hash(stack))).second;
    // The setting "special_log" lets repeats through. Errors held back by the test above never
    // entered the cache, so they still count as new later.
    if (!first_time && store.GetInt("special_log", 0) != 1)
        return;

    const auto& device = home.service<device_info>();
    const http_fields form{{"logString", std::string(text)},   {"stackTrace", std::string(stack)},
                           {"type", std::string(type)},        {"apiKey", host->keys.error_log},
                           {"deviceModel", device.model},      {"deviceOSVersion", device.operating_system},
                           {"appVersion", device.app_version}, {"currentTime", local_time_text()}};
    home.service<http_client>().send(*this, http_request::form(host->web + web_script::error_log, form), {});
}

} // namespace vx
