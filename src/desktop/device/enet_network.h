// Message connections on ENet. It also sees ended connections out, so that their last messages arrive.
// It must outlive its clients.
#pragma once

#include "engine/device/udp_client.h"

struct _ENetHost;

namespace vx {

class enet_network final : public udp_network {
public:
    struct host_closer {
        void operator()(_ENetHost* host) const;
    };
    // A socket with a single peer.
    using host_ptr = std::unique_ptr<_ENetHost, host_closer>;

    enet_network();
    // Waits a moment for connections that are still closing.
    ~enet_network() override;

    std::unique_ptr<udp_client> make_client() override;

    void close_gently(host_ptr host);
    // Moves the closing connections on. The app calls it every frame.
    void pump();

private:
    struct closing_host {
        host_ptr host;
        std::chrono::steady_clock::time_point give_up;
    };
    std::vector<closing_host> closing;
};

} // namespace vx
