// Writes a log to a file that is kept small, and its warnings and errors to standard error too.
#pragma once

#include <filesystem>

#include "engine/log.h"

namespace spdlog {
class logger;
}

namespace vx {

class log_output final : public trackable {
public:
    log_output(log_stream& source, const std::filesystem::path& file);

private:
    std::shared_ptr<spdlog::logger> logger;
};

} // namespace vx
