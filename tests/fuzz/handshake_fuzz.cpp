// Judges any datagram that reaches the game server's socket, from any address, at a host whose peers are in
// any state, with or without room.

#include "server/relay/handshake_guard.h"

#include <enet/enet.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <array>

using namespace vx::relaying;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static handshake_guard guard(3);
    FuzzedDataProvider input(data, size);
    std::array<ENetPeer, 8> peers{};
    for (ENetPeer& each : peers) {
        each.state = static_cast<ENetPeerState>(input.ConsumeIntegralInRange(0, int(ENET_PEER_STATE_ZOMBIE)));
        each.address = {input.ConsumeIntegralInRange<std::uint32_t>(1, 3), 40000};
        each.connectID = input.ConsumeIntegral<std::uint8_t>();
    }
    ENetHost host{};
    host.peers = peers.data();
    host.peerCount = input.ConsumeIntegralInRange<std::size_t>(0, peers.size());
    guard.crowd = {.free = input.ConsumeIntegralInRange(0, 2), .near_full = input.ConsumeBool()};
    for (const ENetPeer& each : peers)
        guard.crowd.most = std::max(guard.crowd.most, ++guard.crowd.held[each.address.host]);
    const auto address = input.ConsumeIntegralInRange<std::uint32_t>(1, 3);
    const auto now =
        handshake_guard::clock::time_point(std::chrono::seconds(input.ConsumeIntegral<std::uint16_t>()));
    std::vector<std::uint8_t> datagram = input.ConsumeRemainingBytes<std::uint8_t>();
    // A CONNECT that carries the cookie gets past the first test, so the rest are reached too.
    if (datagram.size() >= 4 + sizeof(ENetProtocolConnect) && datagram.size() % 2) {
        const std::uint32_t cookie = ENET_HOST_TO_NET_32(guard.cookie(address, 40000, now));
        std::memcpy(datagram.data() + 4 + offsetof(ENetProtocolConnect, data), &cookie, sizeof cookie);
    }
    guard.judge(host, address, 40000, datagram, now);
    return 0;
}
