// The time of day where the player is.
#pragma once

#include <ctime>
#include <string>

namespace vx {

// The pattern is that of std::strftime.
inline std::string local_time_text(const char* pattern = "%Y-%m-%d %H:%M:%S") {
    const auto now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[64];
    return {text, std::strftime(text, sizeof text, pattern, &parts)};
}

} // namespace vx
