// The times of chat lines. Game servers write them in several ways, and the two chats read them by two lists
// of forms, each tried in its order.
#pragma once

#include <string>
#include <string_view>

#include "protocol/date_time.h"

namespace vx {

// A form is made of "yyyy", "MM", "dd", "HH", "mm", "ss", "fff" and characters that must stand as they are.
// A form without a date gives today's, by `today`.
std::optional<date_time> parse_exact(std::string_view text, std::string_view form, date_time today);

// For sorting: an empty or unreadable time is the earliest of all.
date_time ParseDateTime(std::string_view text, date_time today);

// The span between two times, in words, whichever comes first; "خطا در محاسبه" when either cannot be read.
std::string CalculateTimeDifference(std::string_view one, std::string_view other, date_time today);

} // namespace vx
