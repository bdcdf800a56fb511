// Web requests, as a service of the world. Replies arrive on the main thread, and never for an owner
// that has gone.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"

namespace vx {

enum class http_method { get, head, post, remove };

// Names and values, in the order in which they are sent.
using http_fields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes everything but letters, digits and "-._~".
std::string url_escape(std::string_view text);
// "a=1&b=2", escaped: a query or the body of a form.
std::string url_encode(const http_fields& fields);

struct http_request {
    http_method method = http_method::get;
    // Only http and https are fetched; certificates are always verified.
    std::string url;
    // Redirects are followed only for a GET or HEAD without headers, so that none can carry a token away.
    http_fields headers;
    std::string body;
    // For the whole exchange, by the wall clock. With 0 only a dead connection ends it.
    std::chrono::duration<float> time_out{0};
    // From 0 on, asks for the bytes from this one to the end.
    std::int64_t range_from = -1;

    static http_request get(std::string url);
    static http_request head(std::string url);
    static http_request form(std::string url, const http_fields& fields);
    static http_request json(std::string url, std::string text, http_method method = http_method::post);
};

struct http_reply {
    int status = 0;
    std::string body;
    // As announced by the server; -1 when it was not.
    std::int64_t content_length = -1;
    // No whole answer came: refused, cut off, timed out or untrusted.
    bool connection_error = false;
    bool timed_out = false;
    // Says what went wrong, in English, whenever the reply is not `ok`.
    std::string error;

    // The server answered, but not with success.
    bool protocol_error() const { return !connection_error && (status < 200 || status >= 300); }
    bool ok() const { return !connection_error && !protocol_error(); }
};

// Takes a body piece by piece, on the thread that streams it. Returning false ends the transfer.
class http_sink {
public:
    // The status and length are known; the body follows.
    virtual bool begin(const http_reply& head) = 0;
    virtual bool write(std::string_view bytes) = 0;
    // Asked several times a second while nothing arrives.
    virtual bool wanted() = 0;

protected:
    ~http_sink() = default;
};

class http_client {
public:
    using reply_call = std::function<void(http_reply)>;
    // With the share of the reply that has arrived, from 0 to 1.
    using progress_call = std::function<void(float)>;

    virtual ~http_client() = default;

    // `done` runs in a later `pump`. The request is carried through even when its owner goes.
    virtual void send(const trackable& owner, http_request request, reply_call done,
                      progress_call progress = {}) = 0;
    // For routines: `auto reply = co_await http.fetch(request);`
    task<http_reply> fetch(http_request request);

    // Blocks until the body has gone to the sink; for worker threads.
    virtual http_reply stream(const http_request& request, http_sink& sink) = 0;

    // Delivers what has arrived. The app calls it every frame.
    virtual void pump() = 0;
    // For runs that are faster than real time: blocks until every request has its reply ready for `pump`.
    // False when some are still in flight after `limit`.
    virtual bool wait_for_replies(std::chrono::duration<float> limit) = 0;
    // While the mark lives, `wait_for_replies` counts a worker thread's transfer as in flight, so that
    // such a run does not race past it: take it before the worker starts, drop it after its last report.
    virtual std::shared_ptr<void> mark_in_flight() { return nullptr; }
};

} // namespace vx
