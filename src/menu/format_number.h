// Large numbers, as the menu shows them.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// Digits in groups of three, with `separator` between the groups: "1,200,000".
inline std::string grouped_digits(int number, std::string_view separator) {
    std::string text = std::to_string(number);
    for (int at = int(text.size()) - 3; at > (number < 0 ? 1 : 0); at -= 3)
        text.insert(std::size_t(at), separator);
    return text;
}

// As the Persian culture writes whole numbers: Latin digits, grouped by the Arabic thousands separator.
inline std::string FormatNumber(int number) {
    return grouped_digits(number, "\u066C");
}

} // namespace vx
