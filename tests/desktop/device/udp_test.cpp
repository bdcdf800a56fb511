/*
 * Drives the UDP client against an echo server built directly on ENet, both in one thread. The
 * tests advance through run_until: each turn lets the server handle its events, pumps the client
 * and sleeps a millisecond, until the wished state is reached. A connection takes a knock, ENet's
 * handshake and a notice with the client's id. Switches such as serving and says_id hold back a
 * step, so that a test can provoke a failure.
 */
#include <thread>

#include <enet/enet.h>
#include <gmock/gmock.h>

#include "desktop/device/enet_network.h"
#include "protocol/connection_notice.h"
#include "protocol/enet_knock.h"

namespace vx {
namespace {

using namespace std::chrono_literals;
using bytes = std::vector<std::uint8_t>;

// Answers a knock as the game server does, with a cookie that this echo server does not check.
int answer_knocks(ENetHost* host, ENetEvent*) {
    // Zero hands the datagram on to ENet; one tells ENet that it has been dealt with.
    if (!knock::starts_with(host->receivedData, host->receivedDataLength, knock::knock_head))
        return 0;
    std::array<enet_uint8, knock::answer_size> answer{};
    std::copy(knock::cookie_head.begin(), knock::cookie_head.end(), answer.begin());
    const ENetBuffer buffer{.data = answer.data(), .dataLength = answer.size()};
    enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
    return 1;
}

// The same, while the server's CONNECTs are lost.
int answer_only_knocks(ENetHost* host, ENetEvent* event) {
    answer_knocks(host, event);
    return 1;
}

// An echo server, and a client that notes its events.
struct udp : testing::Test, trackable {
    udp() {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        // The address has port 0, so the system picks a free one, and server->address.port tells
        // which.
        server = enet_host_create(&address, 4, 3, 0, 0);
        server->intercept = answer_knocks;
        client->on_connected.subscribe(*this, [this] { connected = true; });
        client->on_connection_failed.subscribe(*this, [this](connect_failure why) { failure = why; });
        client->on_disconnected.subscribe(*this, [this](disconnect_reason why) { ending = why; });
        client->on_message.subscribe(
            *this, [this](auto message) { echoed.emplace_back(message.begin(), message.end()); });
    }
    ~udp() override { enet_host_destroy(server); }

    void serve() {
        for (ENetEvent event; enet_host_service(server, &event, 0) > 0;) {
            server_saw_end |= event.type == ENET_EVENT_TYPE_DISCONNECT;
            // The connection is made once the server has said its id.
            if (event.type == ENET_EVENT_TYPE_CONNECT && says_id)
                tell(event.peer, {connection_notice::kind::your_id, 517});
            if (event.type != ENET_EVENT_TYPE_RECEIVE)
                continue;
            channels.push_back(event.channelID);
            // A successful send takes the packet over; only a failed one leaves it to be destroyed
            // here.
            if (enet_peer_send(event.peer, event.channelID, event.packet) != 0)
                enet_packet_destroy(event.packet);
        }
    }

    // Gives up after 5000 turns, which take at least five seconds, and asks done once more so that
    // success on the last turn counts.
    bool run_until(const std::function<bool()>& done) {
        for (int turn = 0; turn < 5000 && !done(); ++turn) {
            if (serving)
                serve();
            // With the client gone the network still needs pumping, for what the client left to be
            // sent.
            client ? client->pump() : network.pump();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    // connected is not cleared here: a test that connects again must set it to false first, or the
    // wait ends at once.
    void connect(const char* host = "127.0.0.1", udp_settings settings = {}) {
        client->connect(host, server->address.port, settings);
        ASSERT_TRUE(run_until([&] { return connected; }));
    }

    enet_network network;
    ENetHost* server;
    std::unique_ptr<udp_client> client = network.make_client();
    void tell(ENetPeer* peer, connection_notice notice) {
        const bytes packet = notice.encode();
        // ENet copies the bytes, so packet may go. Channel 2 keeps notices apart from the messages
        // on 0 and 1, and the notice leaves when the server is next serviced.
        enet_peer_send(peer, 2, enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    bool serving = true, says_id = true, connected = false, server_saw_end = false;
    std::optional<connect_failure> failure;
    std::optional<disconnect_reason> ending;
    std::vector<bytes> echoed;
    std::vector<int> channels;
};

TEST_F(udp, carries_messages_in_both_modes) {
    // The large message is more than ENet puts into one datagram, so it travels in fragments.
    const bytes large(20'000, 7), small{1, 2, 3};
    EXPECT_FALSE(client->send(small, send_mode::reliable));
    connect("localhost");
    client->send(large, send_mode::reliable);
    client->send(small, send_mode::unreliable);
    ASSERT_TRUE(run_until([&] { return echoed.size() == 2; }));
    // The two go by different channels, so either may be echoed first.
    EXPECT_THAT(echoed, testing::UnorderedElementsAre(large, small));
    EXPECT_THAT(channels, testing::UnorderedElementsAre(0, 1));
}

// The server's notices are not messages: the id it gives makes the connection, and it names the clients that
// have gone. Without the id the connection is never made.
TEST_F(udp, takes_its_id_and_hears_of_clients_that_left_from_the_servers_notices) {
    std::vector<std::uint16_t> gone;
    client->on_client_disconnected.subscribe(*this, [&](std::uint16_t id) { gone.push_back(id); });
    connect();
    EXPECT_EQ(client->id(), 517);
    tell(server->peers, {connection_notice::kind::client_left, 9});
    tell(server->peers, {connection_notice::kind::your_id, 4});
    ASSERT_TRUE(run_until([&] { return !gone.empty(); }));
    client->send(bytes{5}, send_mode::reliable);
    // The round trip gives the notices time to arrive, and echoed then shows that none of them was
    // passed on as a message.
    ASSERT_TRUE(run_until([&] { return !echoed.empty(); }));
    EXPECT_THAT(gone, testing::ElementsAre(9));
    EXPECT_EQ(client->id(), 517);
    EXPECT_EQ(echoed, std::vector<bytes>{{5}});

    client->disconnect();
    says_id = connected = false;
    client->connect("127.0.0.1", server->address.port, {.heartbeat = 50ms, .connect_attempts = 4});
    EXPECT_TRUE(run_until([&] { return failure.has_value(); }));
    EXPECT_FALSE(connected);
}

TEST_F(udp, delivers_its_last_message_after_it_has_gone) {
    connect();
    client->send(bytes{21}, send_mode::reliable);
    client->disconnect();
    EXPECT_EQ(ending, disconnect_reason::local);
    // The message need not have left yet. From here run_until pumps the network instead, which has
    // to finish the sending and the farewell.
    client.reset();
    ASSERT_TRUE(run_until([&] { return server_saw_end; }));
    EXPECT_EQ(channels.size(), 1u);
}

TEST_F(udp, says_why_it_ended_and_can_be_destroyed_by_a_listener) {
    connect("127.0.0.1", {.heartbeat = 50ms, .time_out = 100ms, .connect_attempts = 100});
    serving = false;
    ASSERT_TRUE(run_until([&] { return ending.has_value(); }));
    EXPECT_EQ(ending, disconnect_reason::timed_out);

    client->connect("127.0.0.1", 0);
    client->pump();
    EXPECT_EQ(failure, connect_failure::bad_address);
    client->connect("127.0.0.1", server->address.port, {.heartbeat = 20ms, .connect_attempts = 2});
    // Compared with no_answer, because failure still holds bad_address from the step before.
    EXPECT_TRUE(run_until([&] { return failure == connect_failure::no_answer; }));

    serving = true;
    connected = false;
    connect();
    client->send(bytes{1}, send_mode::reliable);
    ASSERT_TRUE(run_until([&] { return !echoed.empty(); }));
    // Destroys the client from within its own event; the fixture's listener must still have noted
    // the reason.
    client->on_disconnected.subscribe(*this, [this](disconnect_reason) { client.reset(); });
    // The new connection need not have the first slot, so each peer is told; ENet ignores those
    // that are not connected.
    for (auto& peer : std::span(server->peers, server->peerCount))
        enet_peer_disconnect(&peer, 0);
    ASSERT_TRUE(run_until([&] { return !client; }));
    EXPECT_EQ(ending, disconnect_reason::by_server);
}

// The link comes back late in an attempt: the knock is answered but the handshake needs longer than the
// attempt has left.
TEST_F(udp, finishes_a_handshake_that_the_server_answered_late_in_an_attempt) {
    serving = false;
    // ENet sends a lost CONNECT again after half a second.
    client->connect("127.0.0.1", server->address.port, {.heartbeat = 200ms, .connect_attempts = 5});
    const auto began = std::chrono::steady_clock::now();
    const auto since = [&] { return std::chrono::steady_clock::now() - began; };
    ASSERT_TRUE(run_until([&] { return since() > 800ms; }));
    serving = true;
    server->intercept = answer_only_knocks;
    // Five beats of 200 ms come to 1000 ms. Knocks are answered from 800 ms on, and at 1100 ms the
    // client must still be trying.
    ASSERT_TRUE(run_until([&] { return since() > 1100ms; }));
    EXPECT_FALSE(failure.has_value());
    server->intercept = answer_knocks;
    EXPECT_TRUE(run_until([&] { return connected || failure; }));
    EXPECT_TRUE(connected);
}

} // namespace
} // namespace vx
