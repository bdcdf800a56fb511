// Reads a JSON array of records, as the web host sends its lists.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "protocol/json_value.h"

namespace vx {

struct json_list_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct myJsonHelper {
    // The list is wrapped as the one member "items" of an object and read back out of it, so a text that
    // is not one JSON array throws json_list_error; nothing here catches it. Each element is one record.
    static std::vector<json_value> FromJson(std::string_view json);
};

} // namespace vx
