/*
 * Carries web requests on a worker thread and delivers their replies on the thread that pumps. A
 * sent request becomes an exchange in a list, and a pointer to it is queued for the worker, which
 * runs it in libcurl's multi handle, stores the reply and marks it replied. The next pump takes
 * marked exchanges out and runs their callbacks. Streaming bypasses all this and blocks its
 * caller.
 */
#include "desktop/device/curl_http_client.h"

#include <curl/curl.h>

#include "desktop/device/curl_transfer.h"

namespace vx {

struct curl_http_client::exchange {
    exchange(const trackable& owner, http_request request, reply_call done, progress_call progress)
        : owner(owner), done(std::move(done)), progress(std::move(progress)), transfer(std::move(request)) {}

    handle<const trackable> owner;
    reply_call done;
    progress_call progress;
    curl_transfer transfer;
    http_reply reply;
    // Set once the reply is complete and the handle has left the multi handle. The worker does not
    // touch the exchange after that, so pump may destroy it.
    std::atomic<bool> replied = false;
};

curl_http_client::curl_http_client() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

curl_http_client::~curl_http_client() {
    // The worker must end first, since it uses the multi handle. Then each easy handle is removed
    // before its exchange destroys it, and the multi handle goes last.
    if (worker.joinable()) {
        worker.request_stop();
        curl_multi_wakeup(multi);
        worker.join();
    }
    for (auto& each : exchanges)
        curl_multi_remove_handle(multi, each.transfer.easy_handle());
    exchanges.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
}

void curl_http_client::send(const trackable& owner, http_request request, reply_call done,
                            progress_call progress) {
    auto& added = exchanges.emplace_back(owner, std::move(request), std::move(done), std::move(progress));
    // Lets the worker get from libcurl's message back to the exchange. A list keeps its elements
    // at fixed addresses, so the pointer survives later sends.
    curl_easy_setopt(added.transfer.easy_handle(), CURLOPT_PRIVATE, &added);
    {
        const std::lock_guard held(lock);
        unstarted.push_back(&added);
        ++in_flight;
    }
    if (!worker.joinable())
        worker = std::jthread([this](std::stop_token stop) { carry_requests(stop); });
    // Cuts short the worker's poll, which may otherwise sleep for ten seconds.
    curl_multi_wakeup(multi);
}

http_reply curl_http_client::stream(const http_request& request, http_sink& sink) {
    curl_transfer transfer(request, &sink);
    return transfer.finish(curl_easy_perform(transfer.easy_handle()));
}

void curl_http_client::pump() {
    std::list<exchange> finished;
    for (auto next = exchanges.begin(); next != exchanges.end();) {
        const auto each = next++;
        if (each->replied)
            finished.splice(finished.end(), exchanges, each);
        else if (each->owner && each->progress)
            each->progress(each->transfer.progress);
    }
    for (auto& each : finished) {
        if (each.owner && each.progress && each.reply.ok())
            each.progress(1);
        if (each.owner && each.done)
            each.done(std::move(each.reply));
    }
}

// True means that the replies are in, not that they are delivered: their callbacks still need a
// pump.
bool curl_http_client::wait_for_replies(std::chrono::duration<float> limit) {
    std::unique_lock held(lock);
    return answered.wait_for(held, std::chrono::ceil<std::chrono::microseconds>(limit),
                             [this] { return in_flight == 0; });
}

std::shared_ptr<void> curl_http_client::mark_in_flight() {
    {
        const std::lock_guard held(lock);
        ++in_flight;
    }
    // The pointer owns nothing; its deleter lowers the count when the last copy goes, so it must
    // be released while the client lives.
    return {this, [](curl_http_client* self) {
                const std::lock_guard held(self->lock);
                --self->in_flight;
                self->answered.notify_all();
            }};
}

void curl_http_client::carry_requests(std::stop_token stop) {
    while (!stop.stop_requested()) {
        {
            const std::lock_guard held(lock);
            for (auto* each : std::exchange(unstarted, {}))
                curl_multi_add_handle(multi, each->transfer.easy_handle());
        }
        int remaining = 0;
        curl_multi_perform(multi, &remaining);
        while (const auto* message = curl_multi_info_read(multi, &remaining)) {
            exchange* ended = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &ended);
            ended->reply = ended->transfer.finish(message->data.result);
            curl_multi_remove_handle(multi, ended->transfer.easy_handle());
            ended->replied = true;

            // Counted down after the mark is set, so whoever sees zero finds the replies ready to
            // pump.
            const std::lock_guard held(lock);
            --in_flight;
            answered.notify_all();
        }
        curl_multi_poll(multi, nullptr, 0, 10'000, nullptr);
    }
}

} // namespace vx
