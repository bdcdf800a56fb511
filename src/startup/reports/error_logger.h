// Uploads each distinct error of the log to the web host, while the setting "pl_send_error" allows it.
#pragma once

#include <string>
#include <unordered_set>

#include "engine/handle.h"

namespace vx {

class world;

class error_logger final : public trackable {
public:
    explicit error_logger(world& home);

    // The type is "Error" or "Exception".
    void HandleLog(std::string_view text, std::string_view stack, std::string_view type);

private:
    world& home;
    bool switched_on;
    std::unordered_set<std::string> errorLogCache;
};

} // namespace vx
