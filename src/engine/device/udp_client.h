// A message connection to a game server. Its events are raised on the main thread, and only from inside
// `connect`, `disconnect` and `pump`; a listener may call any of them, or destroy the client.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "engine/event.h"
#include "protocol/send_mode.h"

namespace vx {

enum class udp_state { disconnected, connecting, connected };
enum class connect_failure { bad_address, no_answer };
enum class disconnect_reason { local, by_server, timed_out };

struct udp_settings {
    // A silent connection is probed this often.
    std::chrono::milliseconds heartbeat{1000};
    // A connection ends when the server has confirmed nothing for this long.
    std::chrono::milliseconds time_out{5000};
    // Connecting is given up after this many heartbeats without an answer.
    int connect_attempts = 5;
};

class udp_client {
public:
    virtual ~udp_client() = default;

    // Drops any present connection without an event, and starts a new one.
    virtual void connect(const std::string& host, int port, const udp_settings& settings = {}) = 0;
    // Sends what is still queued, and raises `on_disconnected` at once if it was connected.
    virtual void disconnect() = 0;
    // Leaves at once. False when there is no connection.
    virtual bool send(std::span<const std::uint8_t> message, send_mode mode) = 0;
    virtual void pump() = 0;

    virtual udp_state state() const = 0;
    virtual std::chrono::milliseconds round_trip() const = 0;
    // What the server gave this connection's address before it let it connect (protocol/enet_knock.h); 0 when
    // it let it in without.
    virtual std::uint32_t cookie() const = 0;
    // The id that the server gave this connection, known from `on_connected` on.
    virtual std::uint16_t id() const = 0;

    event<> on_connected;
    // Another client of the server, by its id, has disconnected.
    event<std::uint16_t> on_client_disconnected;
    event<connect_failure> on_connection_failed;
    event<disconnect_reason> on_disconnected;
    event<std::span<const std::uint8_t>> on_message;
};

// The service of the world that makes clients.
class udp_network {
public:
    virtual ~udp_network() = default;
    virtual std::unique_ptr<udp_client> make_client() = 0;
};

} // namespace vx
