/*
 * Keeps one connection to a server over ENet, and moves it forward from pump without blocking. An
 * attempt passes through an optional name look-up, a knock, ENet's handshake and at last a notice
 * with the client's id, which is what makes it connected. Each step leaves its mark in the
 * look-up, the knock, the host or the state, and pump decides from those what comes next.
 * Callbacks may connect again or destroy the client, so state is settled before they run.
 */
#include "desktop/device/enet_client.h"

#include "protocol/connection_notice.h"
#include "protocol/enet_backoff.h"
#include "protocol/enet_knock.h"

#include <thread>

#include <enet/enet.h>

namespace vx {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr enet_uint8 reliable_channel = 0, unreliable_channel = 1, notice_channel = 2, channel_count = 3;
constexpr std::size_t largest_message = 1 << 20;

// A name server can take seconds, and nobody waits for this thread.
std::future<std::optional<std::uint32_t>> look_up(const std::string& name) {
    // The name is copied because the detached thread may outlive the client. A packaged task's
    // future, unlike one from std::async, does not wait when it is dropped.
    std::packaged_task search([name] {
        ENetAddress address{};
        return enet_address_set_host(&address, name.c_str()) == 0 ? std::optional(address.host)
                                                                  : std::nullopt;
    });
    auto found = search.get_future();
    std::thread(std::move(search)).detach();
    return found;
}

} // namespace

enet_client::enet_client(enet_network& network) : network(network) {}

enet_client::~enet_client() {
    drop();
}

void enet_client::connect(const std::string& host_name, int to_port, const udp_settings& with) {
    drop();
    now = udp_state::connecting;
    port = to_port;
    settings = with;
    settings.heartbeat = std::max(settings.heartbeat, 20ms);
    // A heartbeat of 500 ms and 10 attempts allow 5 seconds, look-up included.
    give_up = steady_clock::now() + settings.heartbeat * settings.connect_attempts;

    // With neither a socket nor a look-up, the next pump reports a bad address.
    if (port < 1 || port > 65535 || host_name.empty())
        return;
    // A numeric address opens at once; anything else goes to the background look-up.
    if (ENetAddress address{}; enet_address_set_host_ip(&address, host_name.c_str()) == 0)
        open(address.host);
    else
        lookup = look_up(host_name);
}

// If no host can be created, neither host nor look-up remains, and pump reports a bad address. The
// host has a single peer, so its first peer is the server.
void enet_client::open(std::uint32_t address) {
    host.reset(enet_host_create(nullptr, 1, channel_count, 0, 0));
    if (!host)
        return;
    host->maximumPacketSize = largest_message;
    knocking = std::make_unique<knock::knocking_connect>(*host, ENetAddress{address, enet_uint16(port)},
                                                         channel_count);
    knocking->step();
}

void enet_client::disconnect() {
    // Read before drop resets it. Abandoning an attempt that had not connected raises no event.
    const bool was_connected = now == udp_state::connected;
    drop();
    if (was_connected)
        on_disconnected(disconnect_reason::local);
}

bool enet_client::send(std::span<const std::uint8_t> message, send_mode mode) {
    if (now != udp_state::connected)
        return false;
    const bool reliable = mode == send_mode::reliable;
    // Without the fragment flag, ENet would send a message too large for one datagram as reliable
    // fragments.
    const enet_uint32 flags = reliable ? ENET_PACKET_FLAG_RELIABLE
                                       : ENET_PACKET_FLAG_UNSEQUENCED | ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    auto* packet = enet_packet_create(message.data(), message.size(), flags);
    if (enet_peer_send(host->peers, reliable ? reliable_channel : unreliable_channel, packet) != 0) {
        // ENet takes ownership of the packet on success; after a failure it is still ours.
        enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(host.get());
    return true;
}

void enet_client::pump() {
    network.pump();
    // Polls without waiting. Taking the result empties the future, so a failed look-up falls
    // through to the bad address below.
    if (lookup.valid() && lookup.wait_for(0s) == std::future_status::ready)
        if (const auto address = lookup.get())
            open(*address);
    if (now == udp_state::connecting && !host && !lookup.valid())
        return fail(connect_failure::bad_address);

    // The server has answered, so it can be reached again: the handshake that begins now has its whole time,
    // or a link that comes back late in an attempt is given up as it answers, and the next attempt a second
    // later may come after the match has been given up too.
    if (knocking && knocking->step()) {
        admitted_with = knocking->cookie;
        knocking.reset();
        give_up = std::max(give_up, steady_clock::now() + settings.heartbeat * settings.connect_attempts);
    }
    // Turns empty if a callback destroys the client, and is tested before any member is touched. A
    // callback that connects anew ends the loop too, as there is then a knock or no host.
    const handle<enet_client> alive = this;
    while (alive && host && !knocking && raise_next_event()) {
    }
    if (alive && now == udp_state::connecting && steady_clock::now() > give_up)
        fail(connect_failure::no_answer);
}

bool enet_client::raise_next_event() {
    // Both are noted before the service call, because ENet resets the peer by the time it reports
    // a disconnect.
    const auto received_before = host->totalReceivedPackets;
    const bool ended_by_server = host->peers->state == ENET_PEER_STATE_ACKNOWLEDGING_DISCONNECT ||
                                 host->peers->state == ENET_PEER_STATE_ZOMBIE;
    limit_resend_backoff(*host->peers);
    ENetEvent event{};
    if (enet_host_service(host.get(), &event, 0) <= 0)
        return false;

    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        const auto time_out = enet_uint32(settings.time_out.count());
        enet_peer_ping_interval(event.peer, enet_uint32(settings.heartbeat.count()));
        // With minimum and maximum equal, the time-out alone decides when a silent server is given
        // up.
        enet_peer_timeout(event.peer, 0, time_out, time_out);
        // An uneven round trip is no reason to hold back voice and positions.
        enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                     ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
        // ENet's connect is not enough: the state stays connecting until the notice with the id.
        awaiting_id = true;
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        // The receiver owns the packet; this frees it after the callback, even if the client is
        // gone by then.
        const std::unique_ptr<ENetPacket, void (*)(ENetPacket*)> packet(event.packet, enet_packet_destroy);
        if (event.channelID == notice_channel)
            take_notice({packet->data, packet->dataLength});
        else
            on_message({packet->data, packet->dataLength});
    } else if (now == udp_state::connecting) {
        fail(connect_failure::no_answer);
    } else {
        // ENet reports both endings alike; only a time-out comes without a datagram.
        const bool heard = ended_by_server || host->totalReceivedPackets != received_before;
        now = udp_state::disconnected;
        host.reset();
        on_disconnected(heard ? disconnect_reason::by_server : disconnect_reason::timed_out);
    }
    return true;
}

void enet_client::take_notice(std::span<const std::uint8_t> packet) {
    const auto notice = connection_notice::decode(packet);
    if (!notice)
        return;
    if (notice->what == connection_notice::kind::client_left)
        return on_client_disconnected(notice->id);
    // One id is accepted for each ENet connect; a repeated notice is ignored.
    if (!std::exchange(awaiting_id, false))
        return;
    given_id = notice->id;
    now = udp_state::connected;
    on_connected();
}

std::chrono::milliseconds enet_client::round_trip() const {
    // There may be no host unless connected, so the state is tested first.
    return std::chrono::milliseconds(now == udp_state::connected ? host->peers->roundTripTime : 0);
}

void enet_client::fail(connect_failure why) {
    // Dropped first, so that the callback can start a new attempt without having it wiped.
    drop();
    on_connection_failed(why);
}

void enet_client::drop() {
    // A live connection hands its host to the network object to be closed; an unfinished one is
    // just released below.
    if (now == udp_state::connected)
        network.close_gently(std::move(host));
    // The knock was built on the host, so it goes before the host does.
    knocking.reset();
    admitted_with = given_id = 0;
    awaiting_id = false;
    host.reset();
    lookup = {};
    now = udp_state::disconnected;
}

} // namespace vx
