/*
 * Converts between UTC time points in milliseconds and fixed-width text. Parsing only collects the
 * numbers and leaves the range checks to date_time_of, so text and separately given numbers meet
 * the same rules.
 */
#include "protocol/date_time.h"

#include <fmt/core.h>

namespace vx {

using namespace std::chrono;

std::string format_date_time(date_time time) {
    // floor rounds towards the past, so the clock part stays non-negative even before 1970.
    const sys_days midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(time - midnight);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), clock.hours().count(), clock.minutes().count(),
                       clock.seconds().count());
}

std::string format_precise_date_time(date_time time) {
    return fmt::format("{}.{:03}", format_date_time(time),
                       (time - floor<std::chrono::seconds>(time)).count());
}

std::optional<date_time> parse_date_time(std::string_view text) {
    constexpr std::string_view pattern = "0000-00-00 00:00:00.000";
    // The full form has 23 characters; the short one ends where the pattern has its dot, at 19.
    if (text.size() != pattern.size() && text.size() != pattern.find('.'))
        return std::nullopt;

    int numbers[7] = {};
    for (std::size_t at = 0, number = 0; at < text.size(); ++at) {
        // A digit extends the current number, and an exact separator moves on to the next:
        // "2026-03" gives 2026, then 3. The short form leaves milliseconds at 0.
        if (pattern[at] == '0' && text[at] >= '0' && text[at] <= '9')
            numbers[number] = numbers[number] * 10 + (text[at] - '0');
        else if (pattern[at] == text[at])
            ++number;
        else
            return std::nullopt;
    }

    const auto [y, m, d, hour, minute, second, millisecond] = numbers;
    return date_time_of(y, m, d, hour, minute, second, millisecond);
}

std::optional<date_time> date_time_of(int y, int m, int d, int hour, int minute, int second,
                                      int millisecond) {
    const year_month_day date = year(y) / m / d;
    // ok() refuses days such as 2026-02-29.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return sys_days(date) + hours(hour) + minutes(minute) + std::chrono::seconds(second) +
           milliseconds(millisecond);
}

} // namespace vx
