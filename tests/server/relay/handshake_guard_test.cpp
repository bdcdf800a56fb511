/*
 * Checks which datagrams a handshake_guard lets through to ENet, first by calling judge with
 * made-up hosts and times, then through the intercept hook of a real host. A caller knocks, gets a
 * cookie, and sends it back in the data field of its CONNECT. The cookie has to fit the address,
 * the port and the time. After that, the handshakes under way from the address and the guard's
 * crowd counts decide whether there is room. The hook takes no guard as an argument, so a serving
 * object names it while the host is served.
 */
#include "protocol/enet_knock.h"
#include "server/relay/handshake_guard.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vx::relaying {
namespace {

using namespace std::chrono_literals;
using verdict = handshake_guard::verdict;

// On a little-endian machine these bytes lie in memory as 7f 00 00 02, which is network order.
constexpr std::uint32_t caller = 0x0200007f; // 127.0.0.2, as ENet keeps it
constexpr std::uint16_t caller_port = 40000;

// A CONNECT as ENet's client sends it.
std::vector<std::uint8_t> connect_datagram(std::uint32_t cookie, std::uint32_t connect_id = 7,
                                           std::uint16_t peer_field = 0x8fff) {
    // The flag for the sent time is the top bit, and the time takes two more bytes: 0x8fff gives a
    // header of 4 bytes, 0x0fff one of 2. The low twelve bits, 0xfff, mean that no peer is
    // assigned yet.
    const std::size_t header = peer_field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? 4 : 2;
    std::vector<std::uint8_t> datagram(header + sizeof(ENetProtocolConnect));
    datagram[0] = std::uint8_t(peer_field >> 8);
    datagram[1] = std::uint8_t(peer_field);
    auto* command = reinterpret_cast<ENetProtocolConnect*>(datagram.data() + header);
    command->header.command =
        int(ENET_PROTOCOL_COMMAND_CONNECT) | int(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    // The id goes in without a byte swap, as in ENet, so it compares directly with a peer's
    // connectID. The cookie is swapped.
    command->connectID = connect_id;
    command->data = ENET_HOST_TO_NET_32(cookie);
    return datagram;
}

// Gives the guard a host with eight zeroed peers but no socket. The host points into the vector,
// so peers must not be resized.
struct handshake_guard_rules : testing::Test {
    handshake_guard_rules() {
        host.peers = peers.data();
        host.peerCount = peers.size();
    }

    verdict judge(const std::vector<std::uint8_t>& datagram, handshake_guard::clock::time_point at = now,
                  std::uint16_t port = caller_port) const {
        return guard.judge(host, caller, port, datagram, at);
    }

    // Fills the next unused peers with handshakes under way. Their ports start at 50001 and their
    // ids at 1001, so none looks like a repeat of the caller's CONNECT from port 40000 with id 7.
    void half_open(int count, std::uint32_t address = caller) {
        for (int i = 0; i < count; ++i) {
            ENetPeer& peer = peers.at(used++);
            peer.state = ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
            peer.address = {address, enet_uint16(50000 + used)};
            peer.connectID = 1000 + used;
        }
    }

    static inline const auto now = handshake_guard::clock::time_point(1000h);
    // At most three handshakes may be under way from one address.
    handshake_guard guard{3};
    std::vector<ENetPeer> peers = std::vector<ENetPeer>(8);
    ENetHost host{};
    std::size_t used = 0;
    std::uint32_t cookie = guard.cookie(caller, caller_port, now);
};

TEST_F(handshake_guard_rules, lets_through_only_connects_that_carry_a_fresh_cookie_for_their_own_address) {
    std::vector<std::uint8_t> knock(knock::knock_size);
    std::copy(knock::knock_head.begin(), knock::knock_head.end(), knock.begin());
    // Because a short knock is refused, a forged sender address cannot make the server send more
    // bytes than it received.
    const std::vector<std::uint8_t> short_knock(knock.begin(), knock.begin() + 8);
    // 0xcfff is the usual 0x8fff with ENet's flag for compression added.
    std::vector<std::uint8_t> compressed = connect_datagram(cookie, 7, 0xcfff);
    std::vector<std::uint8_t> other_command = connect_datagram(cookie);
    // With the sent time present the header is a whole ENetProtocolHeader, so this is the first
    // byte of the command.
    other_command[sizeof(ENetProtocolHeader)] = ENET_PROTOCOL_COMMAND_PING;
    std::vector<std::uint8_t> truncated = connect_datagram(cookie);
    truncated.pop_back();

    struct case_ {
        const char* what;
        std::vector<std::uint8_t> datagram;
        handshake_guard::clock::time_point at;
        std::uint16_t port;
        verdict expected;
    };
    // The cookie dates from now. It still holds 20 seconds later, in the next period, and fails
    // after 40, so one made at the end of a period is not worthless at once.
    const case_ cases[] = {
        {"a knock is answered", knock, now, caller_port, verdict::answer},
        {"a knock shorter than its answer is not", short_knock, now, caller_port, verdict::drop},
        {"a connect with its cookie", connect_datagram(cookie), now, caller_port, verdict::pass},
        {"without a cookie", connect_datagram(0), now, caller_port, verdict::drop},
        {"a cookie one period old", connect_datagram(cookie), now + 20s, caller_port, verdict::pass},
        {"a cookie two periods old", connect_datagram(cookie), now + 40s, caller_port, verdict::drop},
        {"another port's cookie", connect_datagram(cookie), now, caller_port + 1, verdict::drop},
        {"a connect without its sent time", connect_datagram(cookie, 7, 0x0fff), now, caller_port,
         verdict::pass},
        {"a compressed one", compressed, now, caller_port, verdict::drop},
        {"another command for no peer", other_command, now, caller_port, verdict::drop},
        {"a truncated connect", truncated, now, caller_port, verdict::drop},
        {"a datagram for a peer, which ENet checks", connect_datagram(0, 7, 0x8001), now, caller_port,
         verdict::pass},
        {"a single byte", {0x0f}, now, caller_port, verdict::drop},
    };
    for (const case_& each : cases) {
        EXPECT_EQ(judge(each.datagram, each.at, each.port), each.expected) << each.what;
    }
}

TEST_F(handshake_guard_rules, bounds_the_handshakes_under_way_from_one_address_but_not_their_repeats) {
    // Five handshakes are under way in all, but only two are the caller's, so a third still fits.
    // The next half_open uses up the limit.
    half_open(2);
    half_open(3, 0x0300007f); // another address does not count
    EXPECT_EQ(judge(connect_datagram(cookie)), verdict::pass);
    half_open(1);
    EXPECT_EQ(judge(connect_datagram(cookie)), verdict::drop);

    // ENet repeats a CONNECT until it is answered, and keeps the same connection id.
    peers[0].address.port = caller_port;
    EXPECT_EQ(judge(connect_datagram(cookie, peers[0].connectID)), verdict::pass);

    // A connection that is through no longer counts.
    peers[1].state = ENET_PEER_STATE_CONNECTED;
    EXPECT_EQ(judge(connect_datagram(cookie)), verdict::pass);
}

TEST_F(handshake_guard_rules, keeps_the_last_places_of_a_full_host_from_the_address_that_holds_the_most) {
    constexpr std::uint32_t holder = 0x0300007f;
    struct case_ {
        const char* what;
        int free, caller_holds, most;
        verdict expected;
    };
    // A caller gets a place only if it would then hold fewer than the most: 38 + 1 = 39 is below
    // 40, while 39 + 1 = 40 is not. The same rule applies when no place is free, but the verdict
    // is then crowded instead of admit.
    const case_ cases[] = {
        {"a few free: a newcomer", 3, 0, 40, verdict::admit},
        {"a few free: an address with fewer", 3, 38, 40, verdict::admit},
        {"a few free: one that would hold as many as the most", 3, 39, 40, verdict::drop},
        {"a few free: the one that holds the most", 3, 40, 40, verdict::drop},
        {"none free: a newcomer may take an idle place", 0, 0, 40, verdict::crowded},
        {"none free: one that would still hold fewer", 0, 38, 40, verdict::crowded},
        {"none free: one that would then hold as many", 0, 39, 40, verdict::drop},
        {"none free, everyone alike", 0, 1, 1, verdict::drop},
    };
    for (const case_& each : cases) {
        // The whole crowd is replaced for each case, so no count is left over from the one before.
        guard.crowd = {.free = each.free, .near_full = true, .most = each.most};
        guard.crowd.held[holder] = each.most;
        if (each.caller_holds > 0)
            guard.crowd.held[caller] = each.caller_holds;
        EXPECT_EQ(judge(connect_datagram(cookie)), each.expected) << each.what;
    }

    // A place freed for a newcomer is kept for its next CONNECT for a while.
    guard.crowd = {.free = 1, .near_full = true, .most = 40, .promised = {{0x0400007f, now + 3s}}};
    guard.crowd.held[holder] = 40;
    EXPECT_EQ(judge(connect_datagram(cookie)), verdict::crowded) << "promised to another";
    EXPECT_EQ(judge(connect_datagram(cookie), now + 4s), verdict::admit) << "a promise that has run out";
    // The caller's own promise is enough, even though the other one still stands for the same
    // place.
    guard.crowd.promised[caller] = now + 3s;
    EXPECT_EQ(judge(connect_datagram(cookie)), verdict::admit) << "promised to it";

    // Within one read of the socket, a CONNECT let in takes its peer from those after it.
    guard.crowd = {.free = 1, .near_full = true, .most = 40};
    guard.crowd.held[holder] = 40;
    // The hook is given no time and goes by the real clock, so the fixture's cookie, made for a
    // fixed time, would not do here.
    const auto fresh = guard.cookie(caller, caller_port, handshake_guard::clock::now());
    const handshake_guard::serving serving(guard);
    for (const std::uint32_t connect_id : {7, 8}) {
        std::vector<std::uint8_t> datagram = connect_datagram(fresh, connect_id);
        host.receivedAddress = {caller, caller_port};
        host.receivedData = datagram.data();
        host.receivedDataLength = datagram.size();
        // 0 hands the datagram on to ENet, and 1 keeps it away. The CONNECT with id 7 uses up the
        // one free place, so id 8 is held back.
        EXPECT_EQ(handshake_guard::intercept(&host, nullptr), connect_id == 7 ? 0 : 1);
    }
    EXPECT_EQ(guard.take_crowded_out(), std::vector<std::uint32_t>{caller});

    // With no shortage the verdict is pass rather than admit, and nobody's share is weighed.
    guard.crowd = {};
    EXPECT_EQ(judge(connect_datagram(cookie)), verdict::pass) << "a host with room";
}

// Over a real socket: a forged CONNECT takes no peer, and a client that knocks gets in.
TEST(handshake_guard, answers_the_knock_of_a_real_client_and_ignores_a_bare_connect) {
    handshake_guard guard(4);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // The port is 0, so the system picks one, and server->address holds the real port for the
    // clients below.
    ENetHost* server = enet_host_create(&address, 4, 2, 0, 0);
    ASSERT_NE(server, nullptr);
    server->intercept = handshake_guard::intercept;
    ENetHost* bare = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetHost* knocking = enet_host_create(nullptr, 1, 2, 0, 0);
    // ENet's plain connect with data 0, and so without a cookie.
    enet_host_connect(bare, &server->address, 2, 0);
    knock::knocking_connect knocker(*knocking, server->address, 2);

    int connected = 0;
    bool bare_connected = false;
    ENetEvent event;
    for (int turn = 0; turn < 2000 && connected == 0; ++turn) {
        {
            // The guard is named only while the server is served. The two client hosts have no
            // hook.
            const handshake_guard::serving serving(guard);
            while (enet_host_service(server, &event, 0) > 0)
                connected += event.type == ENET_EVENT_TYPE_CONNECT;
        }
        while (enet_host_service(bare, &event, 0) > 0)
            bare_connected |= event.type == ENET_EVENT_TYPE_CONNECT;
        // The knocking host is not served until step returns true, as enet_host_service would read
        // whatever arrives at its socket, including the answer to the knock.
        if (knocker.step())
            while (enet_host_service(knocking, &event, 0) > 0) {
            }
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(connected, 1);
    EXPECT_FALSE(bare_connected);
    // Still connecting: its CONNECT was dropped without any answer, so it was neither accepted nor
    // turned away.
    EXPECT_EQ(bare->peers[0].state, ENET_PEER_STATE_CONNECTING);
    enet_host_destroy(bare);
    enet_host_destroy(knocking);
    enet_host_destroy(server);
}

} // namespace
} // namespace vx::relaying
