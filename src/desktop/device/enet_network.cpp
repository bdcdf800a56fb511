/*
 * Brings ENet up for the clients made here, and keeps ended connections alive until they have said
 * goodbye. A host handed over for closing is serviced by the pump until its peer is disconnected
 * or its three seconds are over. Erasing it from the list then runs the deleter, which destroys
 * it.
 */
#include "desktop/device/enet_network.h"

#include <thread>

#include <enet/enet.h>

#include "desktop/device/enet_client.h"

namespace vx {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

void enet_network::host_closer::operator()(ENetHost* host) const {
    // After a finished goodbye the peer is already disconnected and this sends nothing.
    enet_peer_disconnect_now(host->peers, 0);
    enet_host_destroy(host);
}

enet_network::enet_network() {
    enet_initialize();
}

enet_network::~enet_network() {
    for (const auto give_up = steady_clock::now() + 300ms; !closing.empty() && steady_clock::now() < give_up;
         pump())
        std::this_thread::sleep_for(1ms);
    // Hosts left over must be destroyed before ENet shuts down.
    closing.clear();
    enet_deinitialize();
}

std::unique_ptr<udp_client> enet_network::make_client() {
    return std::make_unique<enet_client>(*this);
}

void enet_network::close_gently(host_ptr host) {
    // Unlike an immediate disconnect, this lets the queued packets go out first.
    enet_peer_disconnect_later(host->peers, 0);
    enet_host_flush(host.get());
    closing.push_back({std::move(host), steady_clock::now() + 3s});
}

void enet_network::pump() {
    std::erase_if(closing, [](const closing_host& each) {
        for (ENetEvent event; enet_host_service(each.host.get(), &event, 0) > 0;)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        return each.host->peers->state == ENET_PEER_STATE_DISCONNECTED || steady_clock::now() > each.give_up;
    });
}

} // namespace vx
