// Where reports of errors and crashes go.
#pragma once

#include <string>

namespace vx {

class crash_service {
public:
    virtual ~crash_service() = default;

    // Gives what keeps it from working; empty when it is ready.
    virtual std::string check_dependencies() = 0;
    // Attributes and the latest messages go with every later report.
    virtual void set_attribute(const std::string& key, const std::string& value) = 0;
    virtual void add_message(const std::string& text) = 0;
    virtual void report(const std::string& problem) = 0;
    // From now on, a run that dies without closing the service is reported too.
    virtual void watch_for_crashes() = 0;
};

} // namespace vx
