#include "server/relay/handshake_guard.h"

#include "protocol/enet_knock.h"

#include <enet/enet.h>
#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vx::relaying {
namespace {

thread_local handshake_guard* current_guard = nullptr;
// Newcomers who wait for a place between two reads of the socket, which reads 256 datagrams at most.
constexpr std::size_t max_crowded_out = 256;

std::uint16_t read_16(const std::uint8_t* at) {
    return std::uint16_t(at[0] << 8 | at[1]);
}

std::uint32_t read_32(const std::uint8_t* at) {
    return std::uint32_t(read_16(at)) << 16 | read_16(at + 2);
}

bool is_half_open(ENetPeerState state) {
    return state == ENET_PEER_STATE_CONNECTING || state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
           state == ENET_PEER_STATE_CONNECTION_PENDING || state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

} // namespace

handshake_guard::handshake_guard(int half_open_per_address) : half_open_per_address(half_open_per_address) {
    if (sodium_init() < 0)
        throw std::runtime_error("the game server has no source of random numbers");
    randombytes_buf(key.data(), key.size());
}

handshake_guard::serving::serving(handshake_guard& guard) : before(std::exchange(current_guard, &guard)) {}

handshake_guard::serving::~serving() {
    current_guard = before;
}

int handshake_guard::intercept(ENetHost* host, ENetEvent*) {
    const ENetAddress& from = host->receivedAddress;
    const std::span datagram(static_cast<const std::uint8_t*>(host->receivedData), host->receivedDataLength);
    const auto now = clock::now();
    switch (current_guard->judge(*host, from.host, from.port, datagram, now)) {
    case verdict::pass:
        return 0;
    case verdict::admit: {
        // Until the transport looks again, the next CONNECTs of this read must not count on that peer.
        crowding& crowd = current_guard->crowd;
        crowd.promised.erase(from.host);
        crowd.free = std::max(crowd.free - 1, 0);
        crowd.most = std::max(crowd.most, ++crowd.held[from.host]);
        return 0;
    }
    case verdict::answer: {
        std::array<enet_uint8, knock::answer_size> answer{};
        std::memcpy(answer.data(), knock::cookie_head.data(), knock::cookie_head.size());
        const enet_uint32 cookie = ENET_HOST_TO_NET_32(current_guard->cookie(from.host, from.port, now));
        std::memcpy(answer.data() + knock::cookie_head.size(), &cookie, sizeof cookie);
        const ENetBuffer buffer{.data = answer.data(), .dataLength = answer.size()};
        enet_socket_send(host->socket, &from, &buffer, 1);
        return 1;
    }
    case verdict::crowded:
        if (auto& out = current_guard->crowded_out;
            out.size() < max_crowded_out && std::ranges::find(out, from.host) == out.end())
            out.push_back(from.host);
        return 1;
    case verdict::drop:
        return 1;
    }
    return 1;
}

handshake_guard::verdict handshake_guard::judge(const ENetHost& host, std::uint32_t address,
                                                std::uint16_t port, std::span<const std::uint8_t> datagram,
                                                clock::time_point now) const {
    if (knock::starts_with(datagram.data(), datagram.size(), knock::knock_head))
        return datagram.size() >= knock::knock_size ? verdict::answer : verdict::drop;
    if (datagram.size() < sizeof(ENetProtocolHeader))
        return verdict::drop;
    // Only a datagram for no peer yet can open a connection; ENet itself checks the others against their
    // peer.
    const std::uint16_t peer_field = read_16(datagram.data());
    if ((peer_field & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID)
        return verdict::pass;
    // We use no compressor and no checksum, so ENet would drop a compressed datagram unread.
    if (peer_field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED)
        return verdict::drop;
    const std::size_t header = peer_field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME
                                   ? sizeof(ENetProtocolHeader)
                                   : offsetof(ENetProtocolHeader, sentTime);
    if (datagram.size() < header + sizeof(ENetProtocolConnect))
        return verdict::drop;
    const std::uint8_t* command = datagram.data() + header;
    if ((command[0] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT)
        return verdict::drop;

    const std::uint32_t carried = read_32(command + offsetof(ENetProtocolConnect, data));
    const std::int64_t now_period = now.time_since_epoch() / period;
    if (carried != cookie_of(address, port, now_period) &&
        carried != cookie_of(address, port, now_period - 1))
        return verdict::drop;
    std::uint32_t connect_id; // as ENet keeps it, unconverted
    std::memcpy(&connect_id, command + offsetof(ENetProtocolConnect, connectID), sizeof connect_id);
    if (repeats_handshake(host, address, port, connect_id))
        return verdict::pass;
    if (handshakes_from(host, address) >= half_open_per_address)
        return verdict::drop;
    if (!crowd.near_full)
        return verdict::pass;
    if (const auto promise = crowd.promised.find(address);
        promise != crowd.promised.end() && now < promise->second)
        return verdict::admit;
    const auto promised =
        std::ranges::count_if(crowd.promised, [&](const auto& each) { return now < each.second; });
    const auto own = crowd.held.find(address);
    const int held = own == crowd.held.end() ? 0 : own->second;
    // Taking a place from the address that holds the most leaves it at least as many as this one, which so
    // cannot be made to give the place back in turn.
    if (crowd.free <= promised)
        return held + 2 <= crowd.most ? verdict::crowded : verdict::drop;
    // The last free peers are not for the address that holds the most, nor for one that would then hold as
    // many.
    return held > 0 && held + 1 >= crowd.most ? verdict::drop : verdict::admit;
}

std::uint32_t handshake_guard::cookie(std::uint32_t address, std::uint16_t port,
                                      clock::time_point now) const {
    return cookie_of(address, port, now.time_since_epoch() / period);
}

std::uint32_t handshake_guard::cookie_of(std::uint32_t address, std::uint16_t port,
                                         std::int64_t period_number) const {
    std::array<unsigned char, 14> message;
    std::memcpy(message.data(), &address, 4);
    std::memcpy(message.data() + 4, &port, 2);
    std::memcpy(message.data() + 6, &period_number, 8);
    std::array<unsigned char, crypto_shorthash_BYTES> mac;
    static_assert(std::tuple_size_v<decltype(key)> == crypto_shorthash_KEYBYTES);
    crypto_shorthash(mac.data(), message.data(), message.size(), key.data());
    std::uint32_t cookie;
    std::memcpy(&cookie, mac.data(), sizeof cookie);
    return cookie;
}

int handshake_guard::handshakes_from(const ENetHost& host, std::uint32_t address) const {
    int count = 0;
    for (const ENetPeer* peer = host.peers; peer < host.peers + host.peerCount; ++peer)
        count += is_half_open(peer->state) && peer->address.host == address;
    return count;
}

// ENet knows a repeated CONNECT, and takes no second peer for it.
bool handshake_guard::repeats_handshake(const ENetHost& host, std::uint32_t address, std::uint16_t port,
                                        std::uint32_t connect_id) {
    for (const ENetPeer* peer = host.peers; peer < host.peers + host.peerCount; ++peer)
        if (peer->state != ENET_PEER_STATE_DISCONNECTED && peer->address.host == address &&
            peer->address.port == port && peer->connectID == connect_id)
            return true;
    return false;
}

} // namespace vx::relaying
