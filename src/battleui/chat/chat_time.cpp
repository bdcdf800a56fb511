/*
 * Reads times by trying fixed forms in turn, and puts the span between two of them into words.
 * parse_exact does the reading for one form, and the two public readers differ in the lists they
 * give it and in what they do on failure: sorting falls back to the earliest time, the span to an
 * error text. The current time is passed in, and fills in the date where a form has none.
 */
#include "battleui/chat/chat_time.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <fmt/core.h>

namespace vx {
namespace {

using namespace std::chrono;

// Month first before day first, where the battle list has the reverse.
constexpr std::array age_forms = {"yyyy-MM-dd HH:mm:ss",
                                  "yyyy/MM/dd HH:mm:ss",
                                  "MM/dd/yyyy HH:mm:ss",
                                  "dd/MM/yyyy HH:mm:ss",
                                  "yyyy-MM-dd HH:mm",
                                  "HH:mm:ss",
                                  "HH:mm"};
// The order settles what can be read two ways: "03/04/2024 10:00:00" is 3 April by this list and 4
// March by the one above.
constexpr std::array sort_forms = {"yyyy-MM-dd HH:mm:ss",
                                   "yyyy/MM/dd HH:mm:ss",
                                   "dd/MM/yyyy HH:mm:ss",
                                   "MM/dd/yyyy HH:mm:ss",
                                   "yyyy-MM-ddTHH:mm:ss",
                                   "yyyy-MM-ddTHH:mm:ss.fffZ",
                                   "HH:mm:ss",
                                   "HH:mm"};
// What a reader of any reasonable date-time also takes.
constexpr std::array free_forms = {"yyyy-MM-dd HH:mm:ss.fff",
                                   "yyyy-MM-ddTHH:mm:ssZ",
                                   "yyyy-MM-ddTHH:mm:ss.fff",
                                   "yyyy-MM-dd",
                                   "yyyy/MM/dd",
                                   "MM/dd/yyyy"};

template <std::size_t count>
std::optional<date_time> first_of(const std::array<const char*, count>& forms, std::string_view text,
                                  date_time today) {
    // The first form that fits wins, so a form placed earlier can change the meaning of a text
    // that a later one also fits.
    for (const char* form : forms)
        if (const auto time = parse_exact(text, form, today))
            return time;
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    // The cast is needed because isspace is undefined for a negative char, which a byte of UTF-8
    // text can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<date_time> parse_exact(std::string_view text, std::string_view form, date_time today) {
    // The number beside each field is its place in `numbers`. Case tells the month "MM" from the
    // minute "mm".
    constexpr std::pair<std::string_view, int> fields[] = {{"yyyy", 0}, {"fff", 6}, {"MM", 1}, {"dd", 2},
                                                           {"HH", 3},   {"mm", 4},  {"ss", 5}};
    const year_month_day now{floor<days>(today)};
    // What the form does not name keeps these values: "14:05" by "HH:mm" is today at 14:05:00.000.
    int numbers[7] = {int(now.year()), int(unsigned(now.month())), int(unsigned(now.day())), 0, 0, 0, 0};
    std::size_t at = 0;
    for (std::size_t in_form = 0; in_form < form.size();) {
        const auto field = std::ranges::find_if(
            fields, [&](const auto& each) { return form.substr(in_form).starts_with(each.first); });
        if (field == std::end(fields)) {
            // Any other character of the form must match exactly. This goes for "T" and "Z" too,
            // so a "Z" does not shift the time.
            if (at >= text.size() || text[at] != form[in_form])
                return std::nullopt;
            ++at, ++in_form;
            continue;
        }
        int value = 0;
        // A field takes exactly as many digits as it has letters, so "9:05" does not fit "HH:mm".
        for (std::size_t digit = 0; digit < field->first.size(); ++digit, ++at) {
            if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
                return std::nullopt;
            value = value * 10 + (text[at] - '0');
        }
        numbers[field->second] = value;
        in_form += field->first.size();
    }
    // Text left over is a failure: "2024-05-01 10:20:30" does not fit "yyyy-MM-dd HH:mm", although
    // its start does.
    if (at != text.size())
        return std::nullopt;

    const auto [y, m, d, hour, minute, second, millisecond] = numbers;
    return date_time_of(y, m, d, hour, minute, second, millisecond);
}

date_time ParseDateTime(std::string_view text, date_time today) {
    text = trimmed(text);
    if (text.empty())
        return date_time::min();
    // The free forms come second, so they cannot change how a text that fits a sorting form is
    // read.
    if (const auto time = first_of(sort_forms, text, today))
        return *time;
    return first_of(free_forms, text, today).value_or(date_time::min());
}

std::string CalculateTimeDifference(std::string_view one, std::string_view other, date_time today) {
    // The texts are not trimmed here, and a blank at either end makes a time unreadable.
    const auto from = first_of(age_forms, one, today), to = first_of(age_forms, other, today);
    if (!from || !to)
        return "خطا در محاسبه";
    // The sign is dropped before rounding down, so the order of the two times does not affect the
    // result.
    const auto whole = floor<std::chrono::seconds>(abs(*to - *from)).count();
    // Each count is of whole units over the full span, and the remainder is taken below. 93784
    // seconds give 1563 minutes, 26 hours and 1 day, written as 1 day and 2 hours.
    const auto minutes = whole / 60, hours = minutes / 60, days = hours / 24;
    if (days > 0)
        return fmt::format("{} روز و {} ساعت", days, hours % 24);
    if (hours > 0)
        return fmt::format("{} ساعت و {} دقیقه", hours, minutes % 60);
    if (minutes > 0)
        return fmt::format("{} دقیقه و {} ثانیه", minutes, whole % 60);
    return fmt::format("{} ثانیه", whole);
}

} // namespace vx
