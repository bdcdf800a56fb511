// How the game server reaches its clients: ENet when it is running for real, memory in tests.
#pragma once

#include "protocol/bytes.h"
#include "protocol/send_mode.h"

namespace vx::relaying {

using connection_id = std::uint32_t; // never used twice

// The id that the clients see, and the game's records carry: its low sixteen bits.
inline std::uint16_t wire_id(connection_id id) {
    return static_cast<std::uint16_t>(id);
}

class transport {
public:
    virtual ~transport() = default;

    // Both ignore a connection that has gone, and neither calls back.
    virtual void send(connection_id to, byte_view packet, send_mode mode) = 0;
    virtual void close(connection_id connection) = 0;
};

} // namespace vx::relaying
