// The date-time texts of rooms, chat lines, the server's clock and recordings. All are in UTC.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

using date_time = std::chrono::sys_time<std::chrono::milliseconds>;

// "2026-03-21 18:05:09"
std::string format_date_time(date_time time);
// "2026-03-21 18:05:09.250"
std::string format_precise_date_time(date_time time);
// Reads both forms.
std::optional<date_time> parse_date_time(std::string_view text);
// Nothing for a day or a time of day that does not exist.
std::optional<date_time> date_time_of(int year, int month, int day, int hour, int minute, int second,
                                      int millisecond = 0);

} // namespace vx
