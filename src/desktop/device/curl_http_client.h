// The web client on libcurl. One background thread carries all requests; it starts with the first.
#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "engine/device/http_client.h"

namespace vx {

class curl_transfer;

class curl_http_client final : public http_client {
public:
    curl_http_client();
    // Gives up whatever is still in flight.
    ~curl_http_client() override;

    void send(const trackable& owner, http_request request, reply_call done,
              progress_call progress = {}) override;
    http_reply stream(const http_request& request, http_sink& sink) override;
    void pump() override;
    bool wait_for_replies(std::chrono::duration<float> limit) override;
    std::shared_ptr<void> mark_in_flight() override;

private:
    struct exchange;

    void carry_requests(std::stop_token stop);

    void* multi;
    // The main thread's list, oldest first. The other thread sees an exchange until it has its reply.
    std::list<exchange> exchanges;

    std::mutex lock;
    std::condition_variable answered;
    std::vector<exchange*> unstarted;
    int in_flight = 0;

    std::jthread worker;
};

} // namespace vx
