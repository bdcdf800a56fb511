// vantorix-lab load: fills the game server with two-player matches over loopback UDP, and times the relay.

#include "lab/commands.h"
#include "lab/load_client.h"
#include "server/relay/memory_directory.h"
#include "server/relay/relay_server.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <spdlog/spdlog.h>

#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <deque>

namespace vx::lab {
namespace {

using namespace std::chrono;

constexpr int messages_per_second = 20;
constexpr int players_per_room = 2;

// All the clients, served from this one thread as their datagrams arrive.
class crowd {
public:
    crowd() = default;
    crowd(const crowd&) = delete;
    ~crowd() { close(watcher); }

    void add(std::uint16_t port, const std::string& account, const std::string& token) {
        load_client& client = clients.emplace_back(port, account, token, tally);
        epoll_event interest{.events = EPOLLIN, .data = {.ptr = &client}};
        epoll_ctl(watcher, EPOLL_CTL_ADD, client.socket(), &interest);
    }

    void listen_until(steady_clock::time_point end) {
        do {
            epoll_event ready[256];
            const int count = epoll_wait(watcher, ready, std::size(ready), steady_clock::now() < end ? 1 : 0);
            for (int i = 0; i < count; ++i)
                static_cast<load_client*>(ready[i].data.ptr)->service();
        } while (steady_clock::now() < end);
    }

    load_tally tally;
    std::deque<load_client> clients;

private:
    int watcher = epoll_create1(0);
};

// The clients all run on the calling thread, so the rest of the process is the server.
double server_cpu_seconds() {
    const auto read = [](clockid_t clock) {
        timespec time;
        clock_gettime(clock, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    return read(CLOCK_PROCESS_CPUTIME_ID) - read(CLOCK_THREAD_CPUTIME_ID);
}

void allow_many_sockets() {
    rlimit files;
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

void start_matches(crowd& players) {
    const auto deadline = steady_clock::now() + 60s;
    while (players.tally.playing < std::ssize(players.clients)) {
        if (steady_clock::now() > deadline)
            throw std::runtime_error(fmt::format("only {} clients reached a match", players.tally.playing));
        for (load_client& client : players.clients)
            client.seek_match();
        players.listen_until(steady_clock::now() + 500ms);
    }
}

// The clients take turns at an even pace, as players who started at different times would.
void talk(crowd& players, int length) {
    const std::int64_t rate = std::ssize(players.clients) * messages_per_second;
    const auto start = steady_clock::now();
    for (std::int64_t sent = 0; sent < rate * length;) {
        const auto due = [&] { return start + nanoseconds(1s) * sent / rate; };
        players.listen_until(due());
        for (const auto now = steady_clock::now(); sent < rate * length && due() <= now; ++sent)
            players.clients[sent % players.clients.size()].send_match_message();
    }
}

void measure(int rooms, int length) {
    spdlog::set_level(spdlog::level::warn);
    allow_many_sockets();
    const int count = rooms * players_per_room;
    memory_directory accounts;
    for (int i = 0; i < count; ++i)
        accounts.add(fmt::format("player-{}", i), fmt::format("token-{}", i));
    const auto tokens = accounts.tokens;
    // Every client knocks from 127.0.0.1 at the same moment, which no flood guard should hold back here.
    const relay_server server({.max_clients = count, .half_open_per_address = count}, accounts);

    crowd players;
    for (const auto& [account, token] : tokens)
        players.add(server.port(), account, token);
    start_matches(players);

    const auto start = steady_clock::now();
    const double cpu_before = server_cpu_seconds();
    talk(players, length);
    const duration<double> elapsed = steady_clock::now() - start;
    const double cores = (server_cpu_seconds() - cpu_before) / elapsed.count();
    players.listen_until(steady_clock::now() + 1s);

    std::vector<float>& delays = players.tally.delays_ms;
    if (delays.empty())
        throw std::runtime_error("nothing was relayed");
    const auto p99 = delays.begin() + std::ssize(delays) * 99 / 100;
    std::nth_element(delays.begin(), p99, delays.end());
    fmt::print("{{\"clients\":{},\"relayed\":{},\"lost\":{},\"p99_ms\":{:.1f},\"server_cpu\":{:.2f}}}\n",
               count, delays.size(),
               std::ssize(players.tally.sent_at) * players_per_room - std::ssize(delays), *p99, cores);
}

} // namespace

void add_load(CLI::App& lab) {
    struct options {
        int rooms = 500;
        int seconds = 20;
    };
    const auto chosen = std::make_shared<options>();
    CLI::App* command = lab.add_subcommand("load", "Measure the game server under many matches at once");
    command->add_option("--rooms", chosen->rooms, "Matches of two players")->check(CLI::Range(1, 2000));
    command->add_option("--seconds", chosen->seconds, "How long they talk")->check(CLI::Range(1, 600));
    command->callback([chosen] { measure(chosen->rooms, chosen->seconds); });
}

} // namespace vx::lab
