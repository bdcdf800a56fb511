// The HTTP library's server, made fit to face strangers: each caller has a thread and a `connection` of its
// own, so slow ones hold up nobody else, and no address gets more than its share of them.
#pragma once

#include <httplib.h>

namespace vx {
struct server_config;
}

namespace vx::web {

class guarded_server final : public httplib::Server {
public:
    // Throws when the certificate is unusable.
    explicit guarded_server(const server_config& config);

private:
    bool process_and_close_socket(socket_t accepted) override;
    // Changes how many connections the address holds, and gives the new number.
    int count_connections(const std::string& peer, int change);

    const bool behind_proxy;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls{nullptr, SSL_CTX_free};
    std::mutex counting;
    std::map<std::string, int> connections;
};

} // namespace vx::web
