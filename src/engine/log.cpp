/*
 * Hands lines to the world's log_stream at one of three levels. A line is just a view, so a
 * subscriber that keeps it has to copy it.
 */
#include "engine/log.h"

#include "engine/world.h"

namespace vx {
namespace {

void write(world& in, log_level level, std::string_view line) {
    if (auto* stream = in.find_service<log_stream>())
        stream->on_line(level, line);
}

} // namespace

void log_info(world& in, std::string_view line) {
    write(in, log_level::info, line);
}

void log_warning(world& in, std::string_view line) {
    write(in, log_level::warning, line);
}

void log_error(world& in, std::string_view line) {
    write(in, log_level::error, line);
}

} // namespace vx
