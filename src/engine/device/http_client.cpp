/*
 * Builds requests with their escaped bodies, and lets a routine await the callback of `send`. Form
 * text is split at spaces by `form_escape`, which leaves the pieces between them to `url_escape`.
 */
#include "engine/device/http_client.h"

#include <algorithm>

namespace vx {

std::string url_escape(std::string_view text) {
    constexpr std::string_view digits = "0123456789ABCDEF", marks = "-._~";
    std::string escaped;
    for (const char letter : text) {
        // Unsigned, so that bytes from 128 up give valid indices into `digits`: 0xE9 becomes
        // "%E9".
        const auto byte = static_cast<unsigned char>(letter);
        // Setting bit 32 folds capitals onto small letters: 'A' is 65, and 65 | 32 is 97, 'a'.
        const bool alphabetic = (byte | 32) >= 'a' && (byte | 32) <= 'z';
        if (alphabetic || (byte >= '0' && byte <= '9') || marks.find(letter) != marks.npos)
            escaped += letter;
        else
            escaped += {'%', digits[byte >> 4], digits[byte & 15]};
    }
    return escaped;
}

namespace {

// As in a form, a space is a plus.
std::string form_escape(std::string_view text) {
    std::string escaped;
    for (std::size_t from = 0;;) {
        // With no space left, `npos` is cut to the size and the last piece returns; "a b" gives
        // "a+b".
        const std::size_t space = std::min(text.find(' ', from), text.size());
        escaped += url_escape(text.substr(from, space - from));
        if (space == text.size())
            return escaped;
        escaped += '+';
        from = space + 1;
    }
}

} // namespace

std::string url_encode(const http_fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields)
        text += (text.empty() ? "" : "&") + form_escape(name) + '=' + form_escape(value);
    return text;
}

http_request http_request::get(std::string url) {
    return {.url = std::move(url)};
}

http_request http_request::head(std::string url) {
    return {.method = http_method::head, .url = std::move(url)};
}

http_request http_request::form(std::string url, const http_fields& fields) {
    return {http_method::post,
            std::move(url),
            {{"Content-Type", "application/x-www-form-urlencoded"}},
            url_encode(fields)};
}

http_request http_request::json(std::string url, std::string text, http_method method) {
    return {method, std::move(url), {{"Content-Type", "application/json"}}, std::move(text)};
}

task<http_reply> http_client::fetch(http_request request) {
    // Lives in the coroutine's frame like `reply`, so if the routine is destroyed while waiting,
    // the owner goes too and no reply is delivered to it.
    const trackable while_awaited;
    pending<http_reply> reply;
    send(while_awaited, std::move(request), reply.callback());
    co_return co_await reply;
}

} // namespace vx
