// The crash service that needs nobody else: it writes its reports into a text file in the profile, for
// the player to pass on.
#pragma once

#include <deque>
#include <filesystem>
#include <map>

#include "startup/reports/crash_service.h"

namespace vx {

class profile_reports final : public crash_service {
public:
    explicit profile_reports(std::filesystem::path file) : file(std::move(file)) {}
    ~profile_reports() override;

    std::string check_dependencies() override;
    void set_attribute(const std::string& key, const std::string& value) override { attributes[key] = value; }
    void add_message(const std::string& text) override;
    void report(const std::string& problem) override;
    void watch_for_crashes() override;

private:
    std::filesystem::path file, running_mark;
    std::map<std::string, std::string> attributes;
    std::deque<std::string> messages;
};

} // namespace vx
