// The platform log. Each world has its own, which outputs and crash reporters subscribe to.
#pragma once

#include <string_view>

#include "engine/event.h"

namespace vx {

class world;

enum class log_level { info, warning, error };

// A service of the world; without it, lines are dropped.
struct log_stream {
    event<log_level, std::string_view> on_line;
};

void log_info(world& in, std::string_view line);
void log_warning(world& in, std::string_view line);
void log_error(world& in, std::string_view line);

} // namespace vx
