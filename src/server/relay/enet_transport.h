// One of the game server's UDP sockets, with the thread that serves it. Only that thread touches the socket;
// the others leave what they send to its clients in its mailbox.
#pragma once

#include "server/relay/handshake_guard.h"
#include "server/relay/hub_lock.h"
#include "server/relay/relay_options.h"
#include "server/relay/transport.h"

#include <chrono>
#include <mutex>
#include <unordered_map>

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace vx::relaying {

class relay_hub;

// Which of the server's sockets this is: the connections of socket `index` of `count` have ids that leave
// `index` when divided by `count`, so that any thread can tell whose a connection is.
struct lane {
    connection_id index = 0;
    connection_id count = 1;
};

class enet_transport : public transport {
public:
    // Throws when the address cannot be listened on.
    explicit enet_transport(const relay_options& options, std::uint16_t port, lane place = {});
    enet_transport(const enet_transport&) = delete;
    // Tells every client that the server has gone.
    ~enet_transport() override;

    std::uint16_t port() const;
    // Returns when a datagram has arrived, or the time is over.
    void wait(std::chrono::milliseconds longest);
    // Hands the hub what has arrived, and sends what it answers. The hub is used only under `lock`: its lane
    // for this socket's matches, or the whole of it for the rest.
    void pump(relay_hub& hub, hub_lock& lock);

    // Only from the socket's own thread.
    void send(connection_id to, byte_view packet, send_mode mode) override;
    void close(connection_id connection) override;
    // From any thread; done at the next pump.
    void post(connection_id to, byte_view packet, send_mode mode);
    void post_close(connection_id connection);

private:
    struct link {
        connection_id id = 0; // 0 while the peer is free
        std::size_t queued_bytes = 0;
        bool held_back = false; // has a message waiting for the whole hub
    };

    struct letter {
        connection_id to;
        bytes packet;
        send_mode mode;
        bool closes = false;
    };

    void dispatch(const _ENetEvent& event, relay_hub& hub);
    bool passed_on(const _ENetEvent& event, relay_hub& hub);
    void deliver_mail();
    void trim_peers();
    void measure_crowding();
    void make_room(std::vector<std::uint32_t> newcomers, relay_hub& hub);
    int unregistered_from(std::uint32_t address, const relay_hub& hub) const;
    link& link_of(const _ENetPeer* peer);

    handshake_guard guard;
    const int unregistered_per_address;
    _ENetHost* host = nullptr;
    std::vector<link> links; // one for each of the host's peers
    std::unordered_map<connection_id, _ENetPeer*> peers;
    std::vector<connection_id> jammed; // closed because they did not take what was sent
    lane place;
    std::chrono::steady_clock::time_point next_backoff_check;
    std::chrono::steady_clock::time_point next_crowding_check;
    connection_id last_id = 0;
    std::vector<_ENetEvent> held_back; // for the whole hub
    std::mutex mailbox_lock;
    std::vector<letter> mailbox;
};

} // namespace vx::relaying
