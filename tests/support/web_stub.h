// A web server on loopback, whose routes a test sets before `start`.
#pragma once

#include <thread>

#include <httplib.h>

namespace vx {

template <class Server = httplib::Server>
class web_stub : public Server {
public:
    using Server::Server;
    ~web_stub() override {
        this->stop();
        if (thread.joinable())
            thread.join();
    }

    // Gives "127.0.0.1:port".
    std::string start() {
        const int port = this->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { this->listen_after_bind(); });
        while (!this->is_running())
            std::this_thread::yield();
        return "127.0.0.1:" + std::to_string(port);
    }

private:
    std::thread thread;
};

} // namespace vx
