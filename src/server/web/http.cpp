/*
 * Looks up what a request carries; a missing header or field reads the same as an empty one.
 */
#include "server/web/http.h"

#include "server/web/text_rules.h"

#include <charconv>

namespace vx::web {

// Only the name asked for is lowered here, so the map's keys must already be in lower case.
std::string request::header(std::string_view name) const {
    const auto found = headers.find(lower_case(name));
    return found == headers.end() ? "" : found->second;
}

std::string request::field(std::string_view name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? "" : found->second;
}

// "12" and "-3" are numbers; "", "+5", " 12", "12a" and values too large for an int are not.
std::optional<int> request::integer(std::string_view name) const {
    const std::string text = field(name);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace vx::web
