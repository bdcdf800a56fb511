// One web request, set up as a libcurl handle, and the reply that it gathers.
#pragma once

#include <atomic>

#include "engine/device/http_client.h"

struct curl_slist;

namespace vx {

class curl_transfer {
public:
    // With a sink the body goes there, and not into the reply.
    explicit curl_transfer(http_request request, http_sink* sink = nullptr);
    curl_transfer(const curl_transfer&) = delete;
    ~curl_transfer();

    void* easy_handle() const { return easy; }
    // Takes libcurl's result code.
    http_reply finish(int result);

    // May be read from any thread.
    std::atomic<float> progress = 0;

private:
    void set_method();
    bool set_headers();
    void read_head();
    bool begin_body();
    bool take(std::string_view bytes);

    http_request request;
    http_sink* sink;
    void* easy;
    curl_slist* header_lines = nullptr;
    http_reply reply;
    bool body_begun = false;
};

} // namespace vx
