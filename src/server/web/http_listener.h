// Listens for HTTP or HTTPS, bounds what callers may send, and hands each request to one function.
#pragma once

#include "server/web/address_range.h"
#include "server/web/http.h"

#include <atomic>
#include <functional>
#include <memory>
#include <semaphore>
#include <thread>

namespace httplib {
class Server;
}

namespace vx {
struct server_config;
}

namespace vx::web {

class http_listener {
public:
    // Binds the port; throws when it is busy or the certificate is unusable.
    explicit http_listener(const server_config& config);
    // Waits for the requests that are under way.
    ~http_listener();

    int port() const { return bound_port; }

    // `answer` runs on several threads at once.
    void serve(std::function<reply(const request&)> answer);

private:
    std::unique_ptr<httplib::Server> server;
    // Whose X-Forwarded-For names the caller.
    std::vector<address_range> proxies;
    // Each running script may hold a connection to the database.
    std::counting_semaphore<> script_turns{16};
    int socket = -1;
    int bound_port = 0;
    std::atomic<bool> ended = false;
    std::thread thread;
};

} // namespace vx::web
