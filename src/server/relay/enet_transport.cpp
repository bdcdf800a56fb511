#include "server/relay/enet_transport.h"

#include "protocol/enet_backoff.h"
#include "server/relay/relay_hub.h"

#include <enet/enet.h>
#include <spdlog/spdlog.h>

namespace vx::relaying {
namespace {

// Twice what a player's outbox holds, all of which is sent at once after a reconnect.
constexpr std::size_t max_queued_bytes = 2 << 20;
constexpr std::size_t max_waiting_bytes = 1 << 20;
// Above max_message_size: ENet would leave a longer packet unacknowledged, and so stall the connection.
constexpr std::size_t max_packet_size = 128 << 10;
constexpr int socket_buffer_size = 4 << 20;
// Bounds one pump, so that the socket's other duties wait for no more than about 2,000 datagrams.
constexpr int max_batches_a_pump = 8;
constexpr auto backoff_check_period = std::chrono::milliseconds(20);
// What ENet reads in one service call at most.
constexpr enet_uint32 datagrams_a_batch = 256;
// Free peers that the host may hand to new connections before it is trimmed again.
constexpr std::size_t connecting_margin = 64;
// With fewer free peers than this (or a sixteenth of all, if less), the last go to newcomers from the
// addresses that hold the fewest.
constexpr std::size_t crowding_margin = 32;
constexpr auto crowding_check_period = std::chrono::milliseconds(20);
// Places freed in one read of the socket at most, and how long one is kept for its newcomer's next CONNECT,
// which ENet repeats after half a second, and then after a second and a half.
constexpr std::size_t max_freed_a_batch = 16;
constexpr auto promise_time = std::chrono::seconds(3);

// ENet frees a packet once it is acknowledged, or, if unreliable, sent.
void count_as_delivered(ENetPacket* packet) {
    *static_cast<std::size_t*>(packet->userData) -= packet->dataLength;
}

} // namespace

enet_transport::enet_transport(const relay_options& options, std::uint16_t port, lane place)
    : guard(options.half_open_per_address), unregistered_per_address(options.unregistered_per_address),
      place(place) {
    const int capacity = std::clamp<int>(options.max_clients, 1, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    ENetAddress address{.port = port};
    if (enet_initialize() == 0 && enet_address_set_host(&address, options.address.c_str()) == 0)
        host = enet_host_create(&address, capacity, channel_count, 0, 0);
    if (!host)
        throw std::runtime_error(
            fmt::format("the game server cannot listen on {}, UDP port {}", options.address, port));
    host->intercept = handshake_guard::intercept;
    host->maximumPacketSize = max_packet_size;
    host->maximumWaitingData = max_waiting_bytes;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, socket_buffer_size);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, socket_buffer_size);
    links.resize(capacity);
    trim_peers();
}

enet_transport::~enet_transport() {
    while (!peers.empty())
        enet_transport::close(peers.begin()->first);
    host->peerCount = links.size();
    enet_host_destroy(host);
    enet_deinitialize();
}

std::uint16_t enet_transport::port() const {
    return host->address.port;
}

void enet_transport::wait(std::chrono::milliseconds longest) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    enet_socket_wait(host->socket, &condition, static_cast<enet_uint32>(longest.count()));
}

void enet_transport::pump(relay_hub& hub, hub_lock& lock) {
    // Only a wait of over half a second is shortened, so it may be a little late; looking at every peer in
    // every round took a tenth of the server's time under load.
    if (const auto now = std::chrono::steady_clock::now(); now >= next_backoff_check) {
        next_backoff_check = now + backoff_check_period;
        for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer)
            if (peer->state == ENET_PEER_STATE_CONNECTED && !enet_list_empty(&peer->sentReliableCommands))
                limit_resend_backoff(*peer);
    }
    if (const auto now = std::chrono::steady_clock::now(); now >= next_crowding_check) {
        next_crowding_check = now + crowding_check_period;
        measure_crowding();
    }
    // Each service call walks every peer, so it is made once for a whole batch of events. It reads at most
    // 256 datagrams, so under load it is made again while more are waiting.
    const handshake_guard::serving guarding(guard);
    ENetEvent event;
    for (int batch = 0; batch < max_batches_a_pump; ++batch) {
        trim_peers();
        const enet_uint32 read_before = host->totalReceivedPackets;
        int more = enet_host_service(host, &event, 0);
        {
            const std::scoped_lock own_matches(lock.lane(place.index));
            for (; more > 0; more = enet_host_check_events(host, &event))
                if (!passed_on(event, hub)) {
                    link_of(event.peer).held_back = true;
                    held_back.push_back(event);
                }
        }
        deliver_mail();
        const std::vector<std::uint32_t> crowded_out = guard.take_crowded_out();
        if (!held_back.empty() || !jammed.empty() || !crowded_out.empty()) {
            const std::scoped_lock whole_hub(lock);
            for (const ENetEvent& each : held_back) {
                link_of(each.peer).held_back = false;
                dispatch(each, hub);
            }
            held_back.clear();
            for (const connection_id id : std::exchange(jammed, {}))
                hub.disconnected(id);
            if (!crowded_out.empty())
                make_room(crowded_out, hub);
        }
        if (host->totalReceivedPackets - read_before < datagrams_a_batch)
            break;
    }
    enet_host_flush(host);
}

// ENet walks all its peers, in use or not, a few times in each service call, and again while any has more to
// send than one datagram holds. So the host is shown only its peers up to the last in use, and a margin for
// new connections, which take the first free peer.
void enet_transport::trim_peers() {
    std::size_t in_use = host->peerCount;
    while (in_use > 0 && host->peers[in_use - 1].state == ENET_PEER_STATE_DISCONNECTED)
        --in_use;
    host->peerCount = std::min(links.size(), in_use + connecting_margin);
}

void enet_transport::measure_crowding() {
    handshake_guard::crowding& crowd = guard.crowd;
    crowd.free = 0;
    for (const ENetPeer* peer = host->peers; peer < host->peers + links.size(); ++peer)
        crowd.free += peer->state == ENET_PEER_STATE_DISCONNECTED;
    crowd.near_full = crowd.free == 0 || crowd.free < int(std::min(crowding_margin, links.size() / 16));
    crowd.held.clear();
    crowd.most = 0;
    std::erase_if(crowd.promised,
                  [now = std::chrono::steady_clock::now()](const auto& each) { return each.second <= now; });
    if (!crowd.near_full)
        return;
    for (const ENetPeer* peer = host->peers; peer < host->peers + links.size(); ++peer)
        if (peer->state != ENET_PEER_STATE_DISCONNECTED)
            crowd.most = std::max(crowd.most, ++crowd.held[peer->address.host]);
}

// Each newcomer that the full host turned away frees a peer for its next CONNECT, those that hold the fewest
// first: a handshake under way, or else an idle connection, of an address that then still holds at least as
// many as the newcomer's, the one that holds the most first.
void enet_transport::make_room(std::vector<std::uint32_t> newcomers, relay_hub& hub) {
    handshake_guard::crowding& crowd = guard.crowd;
    const auto holds = [&](std::uint32_t address) {
        const auto found = crowd.held.find(address);
        return found == crowd.held.end() ? 0 : found->second;
    };
    std::ranges::sort(newcomers, {}, holds);
    newcomers.resize(std::min(newcomers.size(), max_freed_a_batch));
    std::unordered_map<std::uint32_t, std::vector<connection_id>> connections;
    for (const auto& [id, peer] : peers)
        connections[peer->address.host].push_back(id);
    for (auto& [address, theirs] : connections)
        std::ranges::sort(theirs); // the longest connected first
    const auto free_one_of = [&](std::uint32_t address) {
        for (ENetPeer* peer = host->peers; peer < host->peers + links.size(); ++peer)
            if (peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT && peer->address.host == address) {
                enet_peer_reset(peer);
                return true;
            }
        for (const connection_id id : connections[address])
            if (peers.contains(id) && hub.give_up_place(id))
                return true;
        return false;
    };
    for (const std::uint32_t newcomer : newcomers) {
        std::vector<std::pair<int, std::uint32_t>> holders;
        for (const auto& [address, count] : crowd.held)
            if (count >= holds(newcomer) + 2)
                holders.emplace_back(count, address);
        std::ranges::sort(holders, std::greater{});
        for (const auto& [count, address] : holders)
            if (free_one_of(address)) {
                --crowd.held[address];
                ++crowd.free; // which the newcomer's next CONNECT takes (see handshake_guard::intercept)
                crowd.promised[newcomer] = std::chrono::steady_clock::now() + promise_time;
                break;
            }
    }
}

int enet_transport::unregistered_from(std::uint32_t address, const relay_hub& hub) const {
    int count = 0;
    for (const auto& [id, peer] : peers)
        count += peer->address.host == address && !hub.registered(id);
    return count;
}

void enet_transport::dispatch(const ENetEvent& event, relay_hub& hub) {
    link& from = link_of(event.peer);
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        // A connection holds its slot for up to the registration limit before it proves anything, so one
        // address may hold only a few that way. A refused game connects again a moment later.
        if (unregistered_from(event.peer->address.host, hub) >= unregistered_per_address) {
            enet_peer_disconnect_now(event.peer, 0);
            return;
        }
        from.id = ++last_id * place.count + place.index;
        peers[from.id] = event.peer;
        const auto time_out = static_cast<enet_uint32>(hub.rules().time_out.count());
        enet_peer_timeout(event.peer, 0, time_out, time_out);
        // Left alone, ENet takes jitter for congestion, and drops positions and voice on purpose.
        enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                     ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
        // The guard let the CONNECT in only with its address's cookie in its data word.
        hub.connected(from.id, event.data);
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        hub.received(from.id, {event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
    } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        peers.erase(from.id);
        hub.disconnected(std::exchange(from.id, 0));
    }
}

bool enet_transport::passed_on(const ENetEvent& event, relay_hub& hub) {
    // What a client sends is taken in its order, so after one of its messages is held back, so are the rest.
    const link& from = link_of(event.peer);
    if (event.type != ENET_EVENT_TYPE_RECEIVE || from.held_back ||
        !hub.pass_on(from.id, {event.packet->data, event.packet->dataLength}))
        return false;
    enet_packet_destroy(event.packet);
    return true;
}

void enet_transport::send(connection_id to, byte_view packet, send_mode mode) {
    const auto found = peers.find(to);
    if (found == peers.end())
        return;
    std::size_t& queued_bytes = link_of(found->second).queued_bytes;
    if (queued_bytes > max_queued_bytes) {
        spdlog::info("game server: closing connection {}: it does not take its messages", to);
        jammed.push_back(to);
        return close(to);
    }

    // A client that opened no channel for notices does without them.
    const bool notice = mode == send_mode::notice;
    if (notice && found->second->channelCount <= notice_channel)
        return;
    const bool reliable = mode != send_mode::unreliable;
    ENetPacket* outgoing = enet_packet_create(
        packet.data(), packet.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (!outgoing)
        return;
    queued_bytes += packet.size();
    outgoing->userData = &queued_bytes;
    outgoing->freeCallback = count_as_delivered;
    const int channel = notice ? notice_channel : reliable ? reliable_channel : unreliable_channel;
    if (enet_peer_send(found->second, static_cast<enet_uint8>(channel), outgoing) != 0)
        enet_packet_destroy(outgoing);
}

void enet_transport::post(connection_id to, byte_view packet, send_mode mode) {
    const std::scoped_lock held(mailbox_lock);
    mailbox.push_back({to, {packet.begin(), packet.end()}, mode});
}

void enet_transport::post_close(connection_id connection) {
    const std::scoped_lock held(mailbox_lock);
    mailbox.push_back({connection, {}, send_mode::reliable, true});
}

void enet_transport::deliver_mail() {
    std::vector<letter> letters;
    {
        const std::scoped_lock held(mailbox_lock);
        if (mailbox.empty())
            return;
        std::swap(letters, mailbox);
    }
    for (const letter& each : letters) {
        if (each.closes)
            close(each.to);
        else
            send(each.to, each.packet, each.mode);
    }
}

void enet_transport::close(connection_id connection) {
    const auto found = peers.find(connection);
    if (found == peers.end())
        return;
    link_of(found->second).id = 0;
    enet_peer_disconnect_now(found->second, 0);
    peers.erase(found);
}

enet_transport::link& enet_transport::link_of(const ENetPeer* peer) {
    return links[peer - host->peers];
}

} // namespace vx::relaying
