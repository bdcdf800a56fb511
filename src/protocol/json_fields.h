// Walks the field lists with the JSON library. That header is slow to compile: include this only from
// the sources of this folder.
#pragma once

#include "protocol/fields.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace vx::json_fields {

using json = nlohmann::json;

template <class T>
concept plain = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

// Matches only a std::vector with the default allocator; a type without value_type simply fails
// the test and is treated as a record.
template <class T>
concept list = std::is_same_v<T, std::vector<typename T::value_type>>;

struct mismatch : std::runtime_error {
    using runtime_error::runtime_error;
};

// Text that is not valid UTF-8 gets replacement characters, where the library's default would
// throw.
inline std::string dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

template <class T>
json write(const T& value) {
    if constexpr (plain<T>) {
        return value;
    } else if constexpr (list<T>) {
        json entries = json::array();
        for (const auto& entry : value)
            entries.push_back(write(entry));
        return entries;
    } else {
        json members = json::object();
        // The call is resolved by the record's own namespace, so records private to one source, as
        // in replay.cpp, work too.
        fields(value, [&](const char* name, const auto& member) { members[name] = write(member); });
        return members;
    }
}

// `name` is the member that is being read, for the error.
template <class T>
void read(const json& source, T& value, const char* name) {
    const auto require = [&](bool sound, const char* kind) {
        if (!sound)
            throw mismatch(std::string("\"") + name + "\" is not " + kind);
    };
    // bool also counts as arithmetic, so it must be tested before the numbers.
    if constexpr (std::is_same_v<T, bool>) {
        require(source.is_boolean(), "true or false");
        value = source.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        require(source.is_number(), "a number");
        const double number = source.get<double>();
        // Checked before the cast, because converting an out-of-range double is undefined. For a
        // uint16_t, 70000 and -1 are refused, while 2.9 passes and becomes 2.
        require(number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max(),
                "in range");
        value = static_cast<T>(number);
    } else if constexpr (plain<T>) {
        require(source.is_string(), "a text");
        value = source.get<std::string>();
    } else if constexpr (list<T>) {
        require(source.is_array(), "a list");
        // Entries are appended to what the list already holds, and errors in them carry the list's
        // name.
        for (const json& entry : source)
            read(entry, value.emplace_back(), name);
    } else {
        require(source.is_object(), "an object");
        fields(value, [&](const char* member_name, auto& member) {
            // A missing or null member leaves the value as it was, which for parse is the record's
            // default.
            if (const auto found = source.find(member_name); found != source.end() && !found->is_null())
                read(*found, member, member_name);
        });
    }
}

// Throws a json::exception or a mismatch.
template <class Record>
Record parse(std::string_view text, const char* name) {
    Record record;
    read(json::parse(text), record, name);
    return record;
}

} // namespace vx::json_fields
