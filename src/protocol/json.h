// The JSON form of the records, for the match history and the logs.
// It exists for the records that json.cpp lists at its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vx {

template <class Record>
std::string to_json(const Record& record);

// Absent members keep their defaults. Nothing when the text is not JSON or a member is of the wrong kind.
template <class Record>
std::optional<Record> from_json(std::string_view text);

} // namespace vx
