// One caller's socket, plain or under TLS. The HTTP library's own streams would let a caller send headers
// without end, or one byte every few seconds for ever.
#pragma once

#include "server/web/connection_table.h"

#include <httplib.h>

#include <chrono>

namespace vx::web {

class connection final : public httplib::Stream {
public:
    // Takes over the socket. `tls` may be null. Waiting for the caller ends once `stopping` holds, or the
    // place is given up; the place knows when the connection waits for its caller.
    connection(socket_t accepted, SSL_CTX* tls, std::function<bool()> stopping,
               std::shared_ptr<connection_table::seat> place = std::make_shared<connection_table::seat>());
    ~connection() override;

    // The caller's address, as text; empty when the socket has none.
    static std::string peer_address(socket_t accepted);

    // Waits for the request line and headers, which `read` then gives again. Empty when they are too long,
    // or do not come in time. The body then has a time of its own.
    std::string_view receive_head();

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* into, size_t size) override;
    ssize_t write(const char* from, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return descriptor; }

private:
    using clock = std::chrono::steady_clock;

    bool receive_more();
    // After a transfer that gave `result`: waits until it is worth repeating; false when it never will be.
    bool wait_to_repeat(int result, short events, clock::time_point until) const;

    const socket_t descriptor;
    const std::unique_ptr<SSL, decltype(&SSL_free)> session;
    const std::function<bool()> stopping;
    const std::shared_ptr<connection_table::seat> place;
    clock::time_point request_due; // first for the head, then for the body
    std::string received;
    std::size_t given = 0;
};

} // namespace vx::web
