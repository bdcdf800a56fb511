/*
 * Sets up a libcurl easy handle for one request and gathers the reply. The owner runs the handle,
 * alone or in a multi handle, and passes the result code to finish. Body bytes arrive through
 * take, which first reads the status and length, then feeds the sink or the reply. The handle
 * holds pointers into this object, so it must stay in place while the transfer runs.
 */
#include "desktop/device/curl_transfer.h"

#include <curl/curl.h>
#include <fmt/core.h>

namespace vx {
namespace {

// Anything larger has to be streamed.
constexpr std::size_t largest_reply = 64 << 20;
constexpr long connect_seconds = 20, stalled_seconds = 60;

// A match at position 4 or 5 follows "http" or "https"; one further on, in a path or query, does
// not count. An address without a port does not match.
bool on_this_machine(std::string_view url) {
    return url.find("://127.0.0.1:") <= 5 || url.find("://localhost:") <= 5;
}

} // namespace

curl_transfer::curl_transfer(http_request asked, http_sink* sink)
    : request(std::move(asked)), sink(sink), easy(curl_easy_init()) {
    if (!easy)
        throw std::bad_alloc();
    // Without an address the transfer fails as malformed.
    if (set_headers())
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    set_method();
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that begins on https cannot be redirected to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     request.url.starts_with("https") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Vantorix");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The game asks seldom, and an idle connection would tie up one of the server's threads.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // Seconds become milliseconds: 1.5 gives 1500. To libcurl, 0 means no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(request.time_out.count() * 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connect_seconds);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    if (!sink) {
        // A sink may hold its transfer up for as long as it likes.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stalled_seconds);
    }
    // An empty proxy also overrides one named in the environment.
    if (on_this_machine(request.url))
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // Starting from 100 asks for "100-", from byte 100 to the end. A negative start asks for no
    // range.
    if (request.range_from >= 0)
        curl_easy_setopt(easy, CURLOPT_RANGE, fmt::format("{}-", request.range_from).c_str());

    // Returning fewer bytes than were given makes libcurl abort the transfer.
    const curl_write_callback on_bytes = [](char* bytes, std::size_t, std::size_t count, void* self) {
        return static_cast<curl_transfer*>(self)->take({bytes, count}) ? count : 0;
    };
    // A result of 1 aborts, so an unwanted transfer ends even while no bytes arrive. Progress
    // stays as it was while the total is unknown.
    const curl_xferinfo_callback on_tick = [](void* data, curl_off_t total, curl_off_t now, curl_off_t,
                                              curl_off_t) {
        auto& self = *static_cast<curl_transfer*>(data);
        if (total > 0)
            self.progress = float(now) / float(total);
        return self.sink && !self.sink->wanted() ? 1 : 0;
    };
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_bytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_tick);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

curl_transfer::~curl_transfer() {
    curl_easy_cleanup(easy);
    // The handle refers to this list without copying it, so the list is freed second.
    curl_slist_free_all(header_lines);
}

void curl_transfer::set_method() {
    if (request.method == http_method::get || request.method == http_method::head) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, long(request.method == http_method::head));
        // Redirects are followed just for requests without headers of their own, as libcurl would
        // repeat those at the new address.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, long(request.headers.empty()));
        return;
    }
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    // Makes the request a POST. libcurl does not copy the body, which has to stay in the request
    // member.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    if (request.method == http_method::remove)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
}

bool curl_transfer::set_headers() {
    // An empty Expect removes the header with which libcurl may wait for the server's consent
    // before sending a body.
    header_lines = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : request.headers) {
        const auto line = name + ": " + value;
        // A line break would split one header into several, so the request is refused.
        if (line.find_first_of("\r\n") != line.npos)
            return false;
        header_lines = curl_slist_append(header_lines, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, header_lines);
    return true;
}

void curl_transfer::read_head() {
    long status = 0;
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    reply.status = int(status);
    reply.content_length = length;
}

// Runs its work once, at the first bytes or else from finish, so a sink is told of a bodiless
// reply too.
bool curl_transfer::begin_body() {
    if (std::exchange(body_begun, true))
        return true;
    read_head();
    return !sink || sink->begin(reply);
}

bool curl_transfer::take(std::string_view bytes) {
    if (!begin_body())
        return false;
    if (sink)
        return sink->write(bytes);
    reply.body += bytes;
    // Exactly 64 MiB passes; one byte more aborts, and finish then drops the body.
    return reply.body.size() <= largest_reply;
}

// Moves the reply out, so it is to be called once. An HTTP error keeps its body, while a failed
// transfer loses what had arrived.
http_reply curl_transfer::finish(int result) {
    read_head();
    if (result == CURLE_OK) {
        begin_body();
        if (reply.protocol_error())
            reply.error = fmt::format("HTTP {}", reply.status);
    } else {
        reply.connection_error = true;
        reply.timed_out = result == CURLE_OPERATION_TIMEDOUT;
        reply.error = curl_easy_strerror(CURLcode(result));
        reply.body.clear();
    }
    return std::move(reply);
}

} // namespace vx
