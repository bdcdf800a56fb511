// The HTTP library's server, made fit to face strangers: each caller has a thread and a `connection` of its
// own, so slow ones hold up nobody else, and the `connection_table` shares the places out among addresses.
#pragma once

#include "server/web/connection_table.h"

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

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls{nullptr, SSL_CTX_free};
    connection_table places;
};

} // namespace vx::web
