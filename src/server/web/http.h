// Requests and replies as the scripts see them, free of the HTTP library.
#pragma once

#include "protocol/json_value.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vx::web {

struct request {
    std::string method;
    std::string path;
    std::string peer;                                        // the caller's network address
    std::map<std::string, std::string, std::less<>> headers; // by lower-case name
    // The query, the form and the text members of a JSON body together, as valid UTF-8 without NUL.
    std::map<std::string, std::string, std::less<>> fields;
    std::int64_t arrived_at = 0; // by the site's clock, in seconds since 1970

    // Empty when absent.
    std::string header(std::string_view name) const;
    std::string field(std::string_view name) const;
    // Nothing unless the whole field is a decimal int.
    std::optional<int> integer(std::string_view name) const;
};

inline bool is_loopback(std::string_view peer) {
    return peer == "127.0.0.1" || peer == "::1";
}

struct reply {
    int status = 200;
    std::string body;
    std::string content_type = "text/plain; charset=utf-8";
    std::filesystem::path file; // sent in place of the body, with byte ranges
};

inline reply word(std::string text) {
    return {.body = std::move(text)};
}

inline reply json(const json_value& value) {
    return {.body = value.dump(), .content_type = "application/json; charset=utf-8"};
}

inline reply forbidden() {
    return {.status = 403, .body = "denied"};
}

inline reply not_found() {
    return {.status = 404, .body = "not found"};
}

} // namespace vx::web
