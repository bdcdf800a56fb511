// Large numbers, as the menu shows them.
#pragma once

#include <string>

namespace vx {

// With grouped digits: "1,200,000".
inline std::string FormatNumber(int number) {
    std::string text = std::to_string(number);
    for (int at = int(text.size()) - 3; at > (number < 0 ? 1 : 0); at -= 3)
        text.insert(std::size_t(at), ",");
    return text;
}

} // namespace vx
