// `join`: one whole game as a player on a running server. It signs in, and then leaves the game server and
// comes back, again and again, timing each connection from its first datagram to its registration.

#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/app.h"
#include "core/safe_calculator.h"
#include "engine/world.h"
#include "lab/commands.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx::lab {
namespace {

using clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct options {
    std::filesystem::path server;
    double seconds = 30;
    double gap = 0.5;
    double patience = 10;
};

class player : public trackable {
public:
    explicit player(const options& chosen)
        : chosen(chosen),
          game({.display = display::none, .server_file = chosen.server, .developer_name = "Joiner"}) {
        // Back at once, so that the time measured is only the connection's.
        game.world().service<safeCalculator>().set_chksum("client_reconnect_time", 0.0f);
        sv.connection.on_registered.subscribe(*this, [this] { registered_at = clock::now(); });
        game.world().service<online_services>().startup.get_all_req();
    }

    // Seconds from the start of the game's next attempt to its registration, or nothing after the patience.
    std::optional<double> join() {
        registered_at.reset();
        const auto began = clock::now();
        const auto waited = [&] {
            return clock::now() - began > std::chrono::duration<double>(chosen.patience);
        };
        while (sv.connection.sv_connection_status() == sv_conn::sv_disconected && !registered_at && !waited())
            frame();
        const auto attempt = clock::now();
        while (!registered_at && !waited())
            frame();
        if (!registered_at)
            return std::nullopt;
        return std::chrono::duration<double>(*registered_at - attempt).count();
    }

    void leave() {
        sv.connection.disconnect();
        frame();
    }

    void wait(double seconds) {
        for (const auto until = clock::now() + std::chrono::duration<double>(seconds); clock::now() < until;)
            frame();
    }

private:
    void frame() {
        std::this_thread::sleep_for(5ms);
        const auto now = clock::now();
        game.frame(
            std::min(std::chrono::duration<float>(now - std::exchange(last_frame, now)).count(), 0.33f));
    }

    const options& chosen;
    app game;
    server_base& sv = game.world().service<server_base>();
    std::optional<clock::time_point> registered_at;
    clock::time_point last_frame = clock::now();
};

// A line for each join as it happens, so that a script can tell those during an attack from the others.
void measure(const options& chosen) {
    player one(chosen);
    const auto start = clock::now();
    const auto since_start = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
    const auto first = one.join();
    if (!first)
        throw std::runtime_error("the first sign-in never reached the game server");
    fmt::print("{{\"at_s\":{:.3f},\"first_s\":{:.3f}}}\n", since_start(), *first);
    int joins = 0, failed = 0;
    double slowest = 0;
    while (since_start() < chosen.seconds) {
        one.wait(chosen.gap);
        one.leave();
        const double at = since_start();
        if (const auto took = one.join()) {
            ++joins;
            slowest = std::max(slowest, *took);
            fmt::print("{{\"at_s\":{:.3f},\"took_s\":{:.3f}}}\n", at, *took);
        } else {
            ++failed;
            fmt::print("{{\"at_s\":{:.3f},\"failed\":true}}\n", at);
        }
        std::fflush(stdout);
    }
    fmt::print("{{\"joins\":{},\"failed\":{},\"slowest_s\":{:.3f}}}\n", joins, failed, slowest);
}

} // namespace

void add_join(CLI::App& lab) {
    const auto chosen = std::make_shared<options>();
    CLI::App* command =
        lab.add_subcommand("join", "Connect to a running server again and again, timing each");
    command->add_option("--server", chosen->server, "The server's address file")
        ->required()
        ->check(CLI::ExistingFile);
    command->add_option("--seconds", chosen->seconds, "How long to keep joining")
        ->check(CLI::Range(0., 600.));
    command->add_option("--gap", chosen->gap, "Seconds connected before leaving")->check(CLI::Range(0., 60.));
    command->add_option("--patience", chosen->patience, "Seconds before a join counts as failed")
        ->check(CLI::Range(0.1, 60.));
    command->callback([chosen] { measure(*chosen); });
}

} // namespace vx::lab
