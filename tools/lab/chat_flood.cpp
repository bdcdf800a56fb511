// `chat-flood`: three members in the game server's lobby. The first sends a line of world chat as often as
// `--rate` says, for `--seconds`; the second sends one every five seconds, as a player who chats does; the
// third only reads. One line of JSON says what each sent, what reached the reader, and the alerts that each
// was sent.

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <thread>

#include "lab/commands.h"
#include "lab/load_client.h"

namespace vx::lab {
namespace {

using clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The same index in both lists belongs to one member. The command line demands exactly three of
// each, which lets chat_flood index them without a check.
struct options {
    std::uint16_t port = 0;
    std::vector<std::string> accounts, tokens;
    double rate = 100;
    double seconds = 20;
};

void chat_flood(const options& chosen) {
    load_tally tally;
    std::vector<std::unique_ptr<load_client>> clients;
    for (std::size_t each = 0; each < 3; ++each) {
        // Each member gets a loopback address of its own, ending in 2, 3 and 4.
        clients.push_back(std::make_unique<load_client>(fmt::format("127.0.0.{}", each + 2), chosen.port,
                                                        chosen.accounts[each], chosen.tokens[each], tally));
        clients.back()->searches = false;
    }
    const auto service_all = [&] {
        for (auto& each : clients)
            each->service();
    };
    // Registering needs the clients to be serviced, so the wait polls them. The flood's clock
    // starts only after this loop, which keeps the login out of the figures.
    for (const auto until = clock::now() + 10s; !std::ranges::all_of(clients, &load_client::registered);) {
        if (clock::now() > until)
            throw std::runtime_error("the members never registered");
        service_all();
        std::this_thread::sleep_for(5ms);
    }
    load_client &flooder = *clients[0], &chatter = *clients[1], &reader = *clients[2];
    int flooded = 0, chatted = 0;
    const auto began = clock::now();
    const auto flood_period = std::chrono::duration<double>(1 / chosen.rate);
    for (auto next_flood = began, next_chat = began;
         clock::now() - began < std::chrono::duration<double>(chosen.seconds);) {
        const auto now = clock::now();
        if (now >= next_flood) {
            flooder.chat(fmt::format("flood {}", ++flooded));
            // Counts on from the planned time and not from now, so that a late pass is made up by
            // the next ones. A pass sends one line at most and then sleeps for 1 ms, which keeps
            // the real rate below 1000 a second whatever was asked.
            next_flood += std::chrono::duration_cast<clock::duration>(flood_period);
        }
        // The first line goes out at once. In the default 20 seconds that normally makes four, at
        // 0, 5, 10 and 15.
        if (now >= next_chat) {
            chatter.chat(fmt::format("hello {}", ++chatted));
            next_chat += 5s;
        }
        service_all();
        std::this_thread::sleep_for(1ms);
    }
    // Serves the clients for one more second without sending, so that lines still under way can be
    // counted. This second is part of `elapsed`: a flood of 20 seconds reports about 21.
    for (const auto until = clock::now() + 1s; clock::now() < until; std::this_thread::sleep_for(5ms))
        service_all();
    const double elapsed = std::chrono::duration<double>(clock::now() - began).count();
    fmt::print("{{\"seconds\":{:.1f},\"flood_sent\":{},\"flood_delivered\":{},\"flood_alerts\":{},"
               "\"chat_sent\":{},\"chat_delivered\":{},\"chat_alerts\":{}}}\n",
               elapsed, flooded, reader.lines_from(chosen.accounts[0]), flooder.alerts(), chatted,
               reader.lines_from(chosen.accounts[1]), chatter.alerts());
}

} // namespace

void add_chat_flood(CLI::App& lab) {
    // The callback runs after this function has returned, so its copy of the pointer keeps the
    // options alive.
    const auto chosen = std::make_shared<options>();
    CLI::App* command = lab.add_subcommand(
        "chat-flood", "Flood the world chat from one member while another chats and one reads");
    command->add_option("--port", chosen->port, "The game server's port")->required();
    command->add_option("--account", chosen->accounts, "Three members: the flooder, the chatter, the reader")
        ->required()
        ->expected(3);
    command->add_option("--token", chosen->tokens, "Their login tokens")->required()->expected(3);
    command->add_option("--rate", chosen->rate, "The flooder's lines a second")->capture_default_str();
    command->add_option("--seconds", chosen->seconds, "How long it floods")->capture_default_str();
    command->callback([chosen] { chat_flood(*chosen); });
}

} // namespace vx::lab
