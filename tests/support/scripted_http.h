// A web client without a network, for tests: a function plays the server.
#pragma once

#include "engine/device/http_client.h"

namespace vx {

class scripted_http final : public http_client {
public:
    // While this is empty, every request fails to connect.
    std::function<http_reply(const http_request&)> answer;
    std::vector<http_request> sent;
    // While this is set, no request ends.
    bool holds = false;

    void send(const trackable& owner, http_request request, reply_call done, progress_call = {}) override {
        waiting.push_back({owner, reply_to(request), std::move(done)});
        sent.push_back(std::move(request));
    }

    http_reply stream(const http_request& request, http_sink& sink) override {
        auto reply = reply_to(request);
        if (reply.status != 0 && sink.begin(reply))
            sink.write(reply.body);
        return reply;
    }

    void pump() override {
        if (holds)
            return;
        for (auto& each : std::exchange(waiting, {}))
            if (each.owner && each.done)
                each.done(std::move(each.reply));
    }

    bool wait_for_replies(std::chrono::duration<float>) override { return true; }

private:
    struct delivery {
        handle<const trackable> owner;
        http_reply reply;
        reply_call done;
    };

    http_reply reply_to(const http_request& request) const {
        return answer ? answer(request) : http_reply{.connection_error = true, .error = "No network"};
    }

    std::vector<delivery> waiting;
};

} // namespace vx
