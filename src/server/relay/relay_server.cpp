#include "server/relay/relay_server.h"

#include "server/relay/enet_transport.h"
#include "server/relay/relay_hub.h"

#include <atomic>
#include <thread>

namespace vx {

using namespace relaying;
using namespace std::chrono;

struct relay_server::parts {
    parts(const relay_options& options, directory& accounts)
        : network(options), hub(options, network, accounts, errands, now()) {}

    // Follows the steady clock, so that setting the machine's time neither ends nor stalls a match.
    date_time now() const { return floor<milliseconds>(started + (steady_clock::now() - steady_start)); }

    void serve() {
        // Under load, a short rest lets datagrams gather, so that each round of the peers serves many.
        constexpr auto shortest_round = 2ms;
        constexpr auto longest_wait = 5ms;
        while (!stopping) {
            network.wait(longest_wait);
            const auto round_start = steady_clock::now();
            hub.advance(now());
            network.pump(hub);
            std::this_thread::sleep_until(round_start + shortest_round);
        }
        hub.shut_down();
    }

    const system_clock::time_point started = system_clock::now();
    const steady_clock::time_point steady_start = steady_clock::now();
    errand_queue errands;
    enet_transport network;
    relay_hub hub;
    const std::uint16_t port = network.port();
    std::atomic<bool> stopping = false;
    std::thread errand_thread{[this] { errands.run(); }};
    std::thread relay_thread{[this] { serve(); }};
};

relay_server::relay_server(const relay_options& options, directory& accounts)
    : self(std::make_unique<parts>(options, accounts)) {}

relay_server::~relay_server() {
    self->stopping = true;
    self->relay_thread.join();
    self->errands.finish();
    self->errand_thread.join();
}

std::uint16_t relay_server::port() const {
    return self->port;
}

// An errand's reply is the way onto the relay thread.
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
