/*
 * Passes each line of a log stream to an spdlog logger with two sinks. The rotating file takes
 * every line that the logger lets through, and standard error only warnings and worse.
 */
#include "desktop/device/log_output.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace vx {
namespace {

// 2 << 20 is 2,097,152 bytes, so the current file and two older ones take about 6 MB together.
constexpr std::size_t file_bytes = 2 << 20, older_files = 2;

spdlog::level::level_enum level_of(log_level level) {
    return level == log_level::info      ? spdlog::level::info
           : level == log_level::warning ? spdlog::level::warn
                                         : spdlog::level::err;
}

} // namespace

log_output::log_output(log_stream& source, const std::filesystem::path& file) {
    const auto kept =
        std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), file_bytes, older_files);
    kept->set_pattern("%Y-%m-%d %H:%M:%S.%e %l: %v");
    const auto shown = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    shown->set_pattern("%l: %v");
    // The level is set on this sink alone, so information lines still reach the file.
    shown->set_level(spdlog::level::warn);

    logger = std::make_shared<spdlog::logger>("game", spdlog::sinks_init_list{kept, shown});
    // The last lines before a crash are the ones that matter.
    logger->flush_on(spdlog::level::info);
    source.on_line.subscribe(
        *this, [this](log_level level, std::string_view line) { logger->log(level_of(level), line); });
}

} // namespace vx
