// The game server's UDP socket.
#pragma once

#include "server/relay/handshake_guard.h"
#include "server/relay/relay_options.h"
#include "server/relay/transport.h"

#include <chrono>
#include <unordered_map>

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace vx::relaying {

class relay_hub;

class enet_transport : public transport {
public:
    // Throws when the address cannot be listened on.
    explicit enet_transport(const relay_options& options);
    enet_transport(const enet_transport&) = delete;
    // Tells every client that the server has gone.
    ~enet_transport() override;

    std::uint16_t port() const;
    // Returns when a datagram has arrived, or the time is over.
    void wait(std::chrono::milliseconds longest);
    // Hands the hub what has arrived, and sends what it answers.
    void pump(relay_hub& hub);

    void send(connection_id to, byte_view packet, send_mode mode) override;
    void close(connection_id connection) override;

private:
    struct link {
        connection_id id = 0; // 0 while the peer is free
        std::size_t queued_bytes = 0;
    };

    void dispatch(const _ENetEvent& event, relay_hub& hub);
    link& link_of(const _ENetPeer* peer);

    handshake_guard guard;
    _ENetHost* host = nullptr;
    std::vector<link> links; // one for each of the host's peers
    std::unordered_map<connection_id, _ENetPeer*> peers;
    std::vector<connection_id> jammed; // closed because they did not take what was sent
    connection_id last_id = 0;
};

} // namespace vx::relaying
