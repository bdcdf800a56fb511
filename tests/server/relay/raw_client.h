// A client of the game server that speaks its messages one by one, and waits for each answer.
#pragma once

#include "protocol/codec.h"
#include "protocol/enet_knock.h"
#include "protocol/game_pass.h"
#include "protocol/messages.h"

#include <enet/enet.h>

#include <stdexcept>
#include <thread>

namespace vx {

class raw_client {
public:
    // `source` is the loopback address that it speaks from; by default, the one that reaches the server.
    raw_client(std::uint16_t port, const std::string& account, const std::string& token = "token",
               bool in_room = false, const char* source = nullptr)
        : host(open_host(source)) {
        ENetAddress address{.port = port};
        enet_address_set_host_ip(&address, "127.0.0.1");
        knock::knocking_connect knocking(*host, address, channel_count);
        for (int turn = 0; turn < 5000 && !(peer = knocking.step()); ++turn)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        await(ENET_EVENT_TYPE_CONNECT);
        cookie = knocking.cookie;
        // A made-up counter, which grows with every client, since a pass is good once.
        static std::int64_t passes_made = 0;
        say(to_server::register_{.player = {.username = account},
                                 .in_room = in_room,
                                 .pass = game_pass(game_key_of(token), account, ++passes_made, cookie)});
        next<to_client::registered>();
    }
    ~raw_client() { enet_host_destroy(host); }

    void say(const auto& message) { say_together(message); }
    // In one datagram, which the server reads at once.
    void say_together(const auto&... messages) {
        (queue(encode(messages)), ...);
        enet_host_flush(host);
    }

    template <class Message>
    Message next() {
        for (;;)
            if (const auto message = decode<Message>(await(ENET_EVENT_TYPE_RECEIVE)))
                return *message;
    }

    // ENet repeats what is lost only between waits, so it waits in short steps, as a game's frames do.
    bytes await(ENetEventType type) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (ENetEvent event; std::chrono::steady_clock::now() < until;) {
            if (enet_host_service(host, &event, 10) <= 0)
                continue;
            bytes data;
            if (event.packet)
                data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
            if (event.type == type)
                return data;
        }
        throw std::runtime_error("the server did not answer");
    }

private:
    static ENetHost* open_host(const char* source) {
        ENetAddress own{.port = 0};
        if (source)
            enet_address_set_host_ip(&own, source);
        return enet_host_create(source ? &own : nullptr, 1, channel_count, 0, 0);
    }

    void queue(const bytes& data) {
        enet_peer_send(peer, reliable_channel,
                       enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    ENetHost* host;
    ENetPeer* peer = nullptr;
    std::uint32_t cookie = 0; // that the server admitted it with
};

} // namespace vx
