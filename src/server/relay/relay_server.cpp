#include "server/relay/relay_server.h"

#include "server/relay/enet_transport.h"
#include "server/relay/relay_hub.h"

#include <atomic>
#include <thread>

namespace vx {

using namespace relaying;
using namespace std::chrono;

namespace {

// The socket whose thread is running this, if any.
thread_local const enet_transport* own_socket = nullptr;

// The hub's way out: a connection's own socket, straight from that socket's thread and by its mailbox from
// any other. The sockets are made before the hub and go after it.
class socket_set : public transport {
public:
    socket_set(const relay_options& options) {
        const int count = std::max(options.threads, 1);
        for (int i = 0; i < count; ++i) {
            // The first listens where the operator said; the others on the ports after it, or on any.
            const auto port = static_cast<std::uint16_t>(options.port == 0 ? 0 : options.port + i);
            sockets.push_back(std::make_unique<enet_transport>(
                options, port, lane{static_cast<connection_id>(i), static_cast<connection_id>(count)}));
        }
    }

    enet_transport& operator[](std::size_t i) { return *sockets[i]; }
    std::size_t size() const { return sockets.size(); }

    std::vector<std::uint16_t> ports() const {
        std::vector<std::uint16_t> all;
        for (const auto& each : sockets)
            all.push_back(each->port());
        return all;
    }

    void send(connection_id to, byte_view packet, send_mode mode) override {
        enet_transport& owner = *sockets[to % sockets.size()];
        if (&owner == own_socket)
            owner.send(to, packet, mode);
        else
            owner.post(to, packet, mode);
    }

    void close(connection_id connection) override {
        enet_transport& owner = *sockets[connection % sockets.size()];
        if (&owner == own_socket)
            owner.close(connection);
        else
            owner.post_close(connection);
    }

private:
    std::vector<std::unique_ptr<enet_transport>> sockets;
};

} // namespace

struct relay_server::parts {
    parts(const relay_options& options, directory& accounts)
        : network(options), hub(options, network, accounts, errands, now(), network.ports()) {
        for (std::size_t i = 0; i < network.size(); ++i)
            threads.emplace_back([this, i] { serve(network[i], i); });
    }

    // Follows the steady clock, so that setting the machine's time neither ends nor stalls a match.
    date_time now() const { return floor<milliseconds>(started + (steady_clock::now() - steady_start)); }

    // The first socket's thread also keeps the hub's time; each of the others sweeps its own matches.
    void serve(enet_transport& socket, std::size_t lane) {
        own_socket = &socket;
        const bool keeps_time = lane == 0;
        // Under load, a short rest lets datagrams gather, so that each round of the peers serves many.
        constexpr auto shortest_round = 2ms;
        constexpr auto longest_wait = 5ms;
        while (!stopping) {
            socket.wait(longest_wait);
            const auto round_start = steady_clock::now();
            if (keeps_time) {
                const std::scoped_lock held(hub_lock);
                hub.advance(now());
            } else {
                const std::scoped_lock own_matches(hub_lock.lane(lane));
                hub.advance_lane(lane);
            }
            socket.pump(hub, hub_lock);
            std::this_thread::sleep_until(round_start + shortest_round);
        }
    }

    void stop() {
        stopping = true;
        for (std::thread& each : threads)
            each.join();
        own_socket = &network[0];
        hub.shut_down();
        own_socket = nullptr;
    }

    const system_clock::time_point started = system_clock::now();
    const steady_clock::time_point steady_start = steady_clock::now();
    errand_queue errands;
    socket_set network;
    relaying::hub_lock hub_lock{network.size()};
    relay_hub hub;
    const std::uint16_t port = network[0].port();
    std::atomic<bool> stopping = false;
    std::thread errand_thread{[this] { errands.run(); }};
    std::vector<std::thread> threads;
};

relay_server::relay_server(const relay_options& options, directory& accounts)
    : self(std::make_unique<parts>(options, accounts)) {}

relay_server::~relay_server() {
    self->stop();
    self->errands.finish();
    self->errand_thread.join();
}

std::uint16_t relay_server::port() const {
    return self->port;
}

// An errand's reply is the way onto the hub's thread.
void relay_server::ally_requested(const pl_data_lite& by, const std::string& to) {
    self->errands.ask(
        [&hub = self->hub, by, to] { return [&hub, by, to] { hub.allies().requested(by, to); }; });
}

void relay_server::ally_accepted(const pl_data_lite& by, const std::string& requester) {
    self->errands.ask([&hub = self->hub, by, requester] {
        return [&hub, by, requester] { hub.allies().accepted(by, requester); };
    });
}

} // namespace vx
