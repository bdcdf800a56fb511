#include "startup/reports/profile_reports.h"

#include <fstream>

#include "startup/local_time.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t messages_kept = 32;
// A file of this size gives way to a new one, and is kept until the next does.
constexpr std::uintmax_t full_file = 1 << 20;

} // namespace

profile_reports::~profile_reports() {
    std::error_code ignored;
    fs::remove(running_mark, ignored);
}

std::string profile_reports::check_dependencies() {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    return error ? error.message() : "";
}

void profile_reports::add_message(const std::string& text) {
    messages.push_back(text);
    if (messages.size() > messages_kept)
        messages.pop_front();
}

void profile_reports::report(const std::string& problem) {
    std::error_code missing;
    if (fs::file_size(file, missing) > full_file && !missing)
        fs::rename(file, file.string() + ".old", missing);

    std::ofstream out(file, std::ios::app);
    out << local_time_text() << ' ' << problem << '\n';
    for (const auto& [key, value] : attributes)
        out << "    " << key << ": " << value << '\n';
    for (const auto& message : messages)
        out << "    > " << message << '\n';
    out << '\n';
}

// A dying process can do little, so a mark is left for the next run to find.
void profile_reports::watch_for_crashes() {
    running_mark = file.string() + ".running";
    if (std::string started; std::getline(std::ifstream(running_mark), started))
        report("The run that began at " + started + " crashed or was killed; the log holds its last lines");
    std::ofstream(running_mark) << local_time_text() << '\n';
}

} // namespace vx
