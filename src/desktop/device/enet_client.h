// One connection to a game server over ENet. A packet is one message; channel 0 carries the reliable ones
// and channel 1 the others. On channel 2 the server gives notices of the connections: the connection counts
// as made once the server has said its id.
#pragma once

#include <future>
#include <optional>

#include "desktop/device/enet_network.h"

namespace vx::knock {
class knocking_connect;
}

namespace vx {

class enet_client final : public udp_client, public trackable {
public:
    explicit enet_client(enet_network& network);
    ~enet_client() override;

    void connect(const std::string& host_name, int port, const udp_settings& settings) override;
    void disconnect() override;
    bool send(std::span<const std::uint8_t> message, send_mode mode) override;
    void pump() override;

    udp_state state() const override { return now; }
    std::chrono::milliseconds round_trip() const override;
    std::uint32_t cookie() const override { return admitted_with; }
    std::uint16_t id() const override { return given_id; }

private:
    void open(std::uint32_t address);
    // False when nothing was waiting.
    bool raise_next_event();
    void fail(connect_failure why);
    void take_notice(std::span<const std::uint8_t> packet);
    void drop();

    enet_network& network;
    enet_network::host_ptr host;
    // While the server has not yet answered the knock.
    std::unique_ptr<knock::knocking_connect> knocking;
    std::uint32_t admitted_with = 0;
    std::uint16_t given_id = 0;
    // ENet has connected, and the server's id for the connection is still to come.
    bool awaiting_id = false;
    udp_state now = udp_state::disconnected;
    udp_settings settings;
    int port = 0;
    std::future<std::optional<std::uint32_t>> lookup;
    std::chrono::steady_clock::time_point give_up;
};

} // namespace vx
