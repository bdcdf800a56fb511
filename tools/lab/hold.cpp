// `hold`: many accounts of one holder, each registered on the game server from the same address and then left
// idle in the lobby, as a stranger with a stock of guest accounts would hold the server's places. It connects
// again whenever the server closes one, and prints how many were registered at once.

#include "protocol/codec.h"
#include "protocol/enet_knock.h"
#include "protocol/game_pass.h"
#include "protocol/messages.h"

#include <enet/enet.h>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <fstream>
#include <thread>

#include "lab/commands.h"

namespace vx::lab {
namespace {

using clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct options {
    std::filesystem::path accounts; // lines of "ACCOUNT TOKEN"
    std::string source = "127.0.6.1";
    std::uint16_t port = 0;
    double seconds = 20;
    bool search = false; // each sits in a room, where it cannot be given up
};

class idle_client {
public:
    idle_client(const options& chosen, std::string account, std::string token)
        : account(std::move(account)), key(game_key_of(token)), search(chosen.search) {
        ENetAddress own{.port = 0};
        enet_address_set_host_ip(&own, chosen.source.c_str());
        host = enet_host_create(&own, 1, channel_count, 0, 0);
        if (!host)
            throw std::runtime_error("cannot open another socket; raise the limit with ulimit -n");
        server = {.port = chosen.port};
        enet_address_set_host_ip(&server, "127.0.0.1");
        open();
    }
    idle_client(const idle_client&) = delete;
    ~idle_client() { enet_host_destroy(host); }

    void service() {
        if (knocking) {
            if (!knocking->step())
                return;
            cookie = knocking->cookie;
            knocking.reset();
        }
        ENetEvent event;
        for (int more = enet_host_service(host, &event, 0); more > 0;
             more = enet_host_check_events(host, &event)) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                const bytes data = encode(to_server::register_{
                    .player = {.username = account}, .pass = game_pass(key, account, ++passes, cookie)});
                enet_peer_send(event.peer, reliable_channel,
                               enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE));
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                if (event.channelID != notice_channel && event.packet->dataLength >= 2 &&
                    message_number({event.packet->data, event.packet->dataLength}) ==
                        std::uint16_t(ServerToClientId::registered))
                    if (!std::exchange(registered, true) && search) {
                        const bytes asked = encode(to_server::findroom{{.max_player = 2, .players = {{}}}});
                        enet_peer_send(
                            event.peer, reliable_channel,
                            enet_packet_create(asked.data(), asked.size(), ENET_PACKET_FLAG_RELIABLE));
                    }
                enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                registered = false;
                ++closed;
                open();
                return;
            }
        }
        enet_host_flush(host);
    }

    bool registered = false;
    int closed = 0;

private:
    void open() {
        enet_host_flush(host);
        knocking = std::make_unique<knock::knocking_connect>(*host, server, channel_count);
        knocking->step();
    }

    const std::string account;
    const std::string key;
    const bool search;
    ENetHost* host = nullptr;
    ENetAddress server{};
    std::unique_ptr<knock::knocking_connect> knocking;
    std::uint32_t cookie = 0;
    std::int64_t passes = 0;
};

void hold(const options& chosen) {
    if (enet_initialize() != 0)
        throw std::runtime_error("ENet did not start");
    std::vector<std::unique_ptr<idle_client>> clients;
    std::ifstream lines(chosen.accounts);
    for (std::string account, token; lines >> account >> token;)
        clients.push_back(std::make_unique<idle_client>(chosen, account, token));
    int most = 0;
    const auto start = clock::now();
    auto next_line = start;
    while (clock::now() - start < std::chrono::duration<double>(chosen.seconds)) {
        for (const auto& each : clients)
            each->service();
        const int held =
            int(std::ranges::count_if(clients, [](const auto& each) { return each->registered; }));
        most = std::max(most, held);
        if (const auto now = clock::now(); now >= next_line) {
            next_line = now + 1s;
            fmt::print("{{\"at_s\":{:.1f},\"registered\":{}}}\n",
                       std::chrono::duration<double>(now - start).count(), held);
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(5ms);
    }
    int closed = 0;
    for (const auto& each : clients)
        closed += each->closed;
    fmt::print("{{\"accounts\":{},\"most_registered\":{},\"closed_by_server\":{}}}\n", clients.size(), most,
               closed);
    clients.clear();
    enet_deinitialize();
}

} // namespace

void add_hold(CLI::App& lab) {
    const auto chosen = std::make_shared<options>();
    CLI::App* command = lab.add_subcommand(
        "hold", "Register many accounts on the game server from one address, and keep them idle");
    command->add_option("--accounts", chosen->accounts, "A file of lines ACCOUNT TOKEN")
        ->required()
        ->check(CLI::ExistingFile);
    command->add_option("--source", chosen->source, "The loopback address that they all speak from");
    command->add_option("--port", chosen->port, "The game server's port")->required();
    command->add_option("--seconds", chosen->seconds, "How long to hold them")->check(CLI::Range(0., 600.));
    command->add_flag("--search", chosen->search, "Let each search a match once it is registered");
    command->callback([chosen] { hold(*chosen); });
}

} // namespace vx::lab
