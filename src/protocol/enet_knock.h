// For both ends of a connection; include it only from a source that links ENet.
// Before the game server gives a new client one of its peers, the client proves that it receives at its
// address: it knocks, the server answers with a cookie made from that address and the time, and the client's
// CONNECT carries the cookie in its data word. CONNECTs from forged addresses then hold nothing.
#pragma once

#include <enet/enet.h>

#include <array>
#include <chrono>
#include <cstring>
#include <optional>

namespace vx::knock {

// The first two bytes read as a peer number that no client host has, so that ENet drops a late answer.
inline constexpr std::array<enet_uint8, 4> knock_head{0x0f, 0xfe, 'v', 'k'};
inline constexpr std::array<enet_uint8, 4> cookie_head{0x0f, 0xfe, 'v', 'c'};
// No answer is longer than its knock, so a knock from a forged address makes nobody a louder target.
inline constexpr std::size_t knock_size = 16;
inline constexpr std::size_t answer_size = 8;

inline bool starts_with(const enet_uint8* data, std::size_t size, const std::array<enet_uint8, 4>& head) {
    return size >= head.size() && std::memcmp(data, head.data(), head.size()) == 0;
}

// Connects a fresh host, with no peer in use, once the server has answered its knock. Until then it reads the
// host's socket itself, so the host must not be serviced before `step` gives the peer.
class knocking_connect {
public:
    knocking_connect(ENetHost& host, ENetAddress server, std::size_t channels)
        : host(host), server(server), channels(channels) {}

    // The peer once connected; repeats the knock while no answer comes.
    ENetPeer* step(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) {
        if (peer)
            return peer;
        if (const auto answered = answer()) {
            cookie = *answered;
            peer = enet_host_connect(&host, &server, channels, cookie);
            enet_host_flush(&host);
        } else if (now >= next_knock) {
            std::array<enet_uint8, knock_size> datagram{};
            std::memcpy(datagram.data(), knock_head.data(), knock_head.size());
            const ENetBuffer buffer{.data = datagram.data(), .dataLength = datagram.size()};
            enet_socket_send(host.socket, &server, &buffer, 1);
            next_knock = now + repeat;
        }
        return peer;
    }

    // What the server answered, which the CONNECT carried; 0 before.
    enet_uint32 cookie = 0;

private:
    // A knock or its answer may be lost like any datagram.
    static constexpr std::chrono::milliseconds repeat{250};

    std::optional<enet_uint32> answer() {
        for (;;) {
            std::array<enet_uint8, 64> datagram;
            ENetBuffer buffer{.data = datagram.data(), .dataLength = datagram.size()};
            ENetAddress from{};
            const int size = enet_socket_receive(host.socket, &from, &buffer, 1);
            if (size <= 0)
                return std::nullopt;
            if (from.host == server.host && from.port == server.port && std::size_t(size) == answer_size &&
                starts_with(datagram.data(), answer_size, cookie_head)) {
                enet_uint32 cookie;
                std::memcpy(&cookie, datagram.data() + cookie_head.size(), sizeof cookie);
                return ENET_NET_TO_HOST_32(cookie);
            }
        }
    }

    ENetHost& host;
    const ENetAddress server;
    const std::size_t channels;
    ENetPeer* peer = nullptr;
    std::chrono::steady_clock::time_point next_knock;
};

} // namespace vx::knock
