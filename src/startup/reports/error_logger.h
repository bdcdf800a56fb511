// Uploads each distinct error of the log to the web host, while the setting "pl_send_error" allows it.
#pragma once

#include <string>
#include <unordered_set>

#include "engine/handle.h"

namespace vx {

class world;

// The kinds of line of the platform log, numbered as the platform numbers them.
enum class log_type { Error, Assert, Warning, Log, Exception };

std::string_view log_type_name(log_type type);

class error_logger final : public trackable {
public:
    explicit error_logger(world& home);

    // Every line of the log comes here; only errors and exceptions go further.
    void HandleLog(std::string_view text, std::string_view stack, log_type type);

private:
    world& home;
    bool switched_on;
    std::unordered_set<std::string> errorLogCache;
};

} // namespace vx
