/*
 * Turns JSON text into a list of values and reports a failure to parse and a value of the wrong
 * type through the same exception.
 */
#include "core/json_helper.h"

#include <string>

namespace vx {

std::vector<json_value> myJsonHelper::FromJson(std::string_view json) {
    std::string wrapped = "{\"items\":";
    wrapped.append(json).append("}");
    std::string error;
    const auto parsed = json_value::parse(wrapped, &error);
    if (!parsed)
        throw json_list_error("not a JSON list: " + error);
    const json_value& items = (*parsed)["items"];
    // Needed beside the parse check: 3 or {} parses well inside the wrapper but is no list.
    if (!items.is_array())
        throw json_list_error("not a JSON list");
    return items.items();
}

} // namespace vx
