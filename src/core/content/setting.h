// One field of the settings record. Its type is that of its default, and never changes.
#pragma once

#include <string>
#include <variant>

namespace vx {

using setting_value = std::variant<float, int, bool, std::string>;

struct setting {
    std::string key;
    setting_value value;
    // A text of this platform's own, which a settings file carries only when it is set.
    bool optional = false;

    bool operator==(const setting&) const = default;
};

} // namespace vx
