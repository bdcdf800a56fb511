// vantorix-lab load: fills the game server with two-player matches over loopback UDP, and times the relay.
// The server runs in a process of its own and the clients in several others, so that what the server costs
// is read from its own process, and a client that cannot keep up is not taken for the server.

#include "lab/commands.h"
#include "lab/load_client.h"
#include "server/relay/memory_directory.h"
#include "server/relay/relay_server.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <spdlog/spdlog.h>

#include <sched.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

namespace vx::lab {
namespace {

using namespace std::chrono;

constexpr int messages_per_second = 20;
constexpr int players_per_room = 2;
// Enough for one process to keep its clients' pace with room to spare on a busy machine.
constexpr int clients_per_process = 500;
// As the server's guide advises: the lobby's thread, and one for the matches of each 500 players.
constexpr int players_per_thread = 500;

std::string account_of(int player) {
    return fmt::format("player-{}", player);
}

std::string token_of(int player) {
    return fmt::format("token-{}", player);
}

// Each player speaks from an address of its own, so that no limit on one address stands in for the server's.
std::string source_of(int player) {
    return fmt::format("127.1.{}.{}", player / 250, 1 + player % 250);
}

// One end of a pipe, which reads and writes whole values or fails.
class pipe_end {
public:
    explicit pipe_end(int descriptor = -1) : descriptor(descriptor) {}
    pipe_end(pipe_end&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    pipe_end& operator=(pipe_end&& other) noexcept {
        std::swap(descriptor, other.descriptor);
        return *this;
    }
    ~pipe_end() { close(); }

    void close() {
        if (descriptor >= 0)
            ::close(std::exchange(descriptor, -1));
    }

    void write(const void* data, std::size_t size) const {
        for (auto* at = static_cast<const char*>(data); size > 0;) {
            const ssize_t written = ::write(descriptor, at, size);
            if (written <= 0)
                throw std::runtime_error("the other process has gone");
            at += written;
            size -= static_cast<std::size_t>(written);
        }
    }
    void read(void* data, std::size_t size) const {
        for (auto* at = static_cast<char*>(data); size > 0;) {
            const ssize_t got = ::read(descriptor, at, size);
            if (got <= 0)
                throw std::runtime_error("a process of the measurement failed");
            at += got;
            size -= static_cast<std::size_t>(got);
        }
    }
    template <class T>
    void put(const T& value) const {
        write(&value, sizeof value);
    }
    template <class T>
    T get() const {
        T value;
        read(&value, sizeof value);
        return value;
    }
    // Waits until the other end is closed.
    void await_end() const {
        char ignored;
        while (::read(descriptor, &ignored, 1) > 0) {
        }
    }

private:
    int descriptor;
};

std::pair<pipe_end, pipe_end> make_pipe() {
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
    return {pipe_end(ends[0]), pipe_end(ends[1])};
}

// A forked process that runs one function. It is killed if it outlives the measurement, or its parent.
class worker {
public:
    explicit worker(const std::function<void()>& work) {
        std::fflush(nullptr);
        id = fork();
        if (id < 0)
            throw std::runtime_error("cannot start a process");
        if (id == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            int code = 0;
            try {
                work();
            } catch (const std::exception& error) {
                fmt::print(stderr, "{}\n", error.what());
                code = 1;
            }
            std::fflush(nullptr);
            _exit(code);
        }
    }
    worker(const worker&) = delete;
    ~worker() {
        if (id > 0)
            kill(id, SIGKILL);
        finish();
    }

    pid_t pid() const { return id; }
    // Waits for it to end, and tells whether it did its work.
    bool finish() {
        int status = 0;
        if (id > 0 && waitpid(std::exchange(id, 0), &status, 0) > 0)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return false;
    }

private:
    pid_t id = 0;
};

// User and system time of a whole process, all its threads.
double cpu_seconds_of(pid_t process) {
    std::ifstream file(fmt::format("/proc/{}/stat", process));
    const std::string line(std::istreambuf_iterator<char>(file), {});
    // The name in brackets may hold spaces; the fields after it are numbered from 3.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int number = 3; number < 14; ++number)
        fields >> field;
    long user = 0;
    long system = 0;
    if (!(fields >> user >> system))
        throw std::runtime_error("cannot read the server's CPU time");
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double own_cpu_seconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void allow_many_sockets() {
    rlimit files;
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// The clients of one process, served from its one thread as their datagrams arrive.
class crowd {
public:
    crowd() = default;
    crowd(const crowd&) = delete;
    ~crowd() { close(watcher); }

    void add(int player, std::uint16_t port) {
        load_client& client =
            clients.emplace_back(source_of(player), port, account_of(player), token_of(player), tally);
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

    void start_matches() {
        const auto deadline = steady_clock::now() + 90s;
        while (tally.playing < std::ssize(clients)) {
            if (steady_clock::now() > deadline)
                throw std::runtime_error(fmt::format("only {} clients reached a match", tally.playing));
            for (load_client& client : clients)
                client.seek_match();
            listen_until(steady_clock::now() + 500ms);
        }
    }

    // The clients take turns at an even pace, as players who started at different times would.
    void talk(steady_clock::time_point start, int length) {
        const std::int64_t rate = std::ssize(clients) * messages_per_second;
        for (std::int64_t sent = 0; sent < rate * length;) {
            const auto due = [&] { return start + nanoseconds(1s) * sent / rate; };
            listen_until(due());
            for (const auto now = steady_clock::now(); sent < rate * length && due() <= now; ++sent)
                clients[sent % clients.size()].send_match_message();
        }
    }

    load_tally tally;
    std::deque<load_client> clients;

private:
    int watcher = epoll_create1(0);
};

// What one process of clients reports to the measurement when it has finished.
struct client_report {
    std::int64_t sent = 0;
    int disconnected = 0;
    double cpu_seconds = 0;
};

struct client_process {
    std::unique_ptr<worker> process;
    pipe_end to;
    pipe_end from;
};

// Players `first` to `last` - 1: they find their matches, say so, wait for the start, talk and report.
void run_clients(int first, int last, std::uint16_t port, const pipe_end& from_parent,
                 const pipe_end& to_parent, int length) {
    // Players are on machines of their own. Here, a client that a datagram wakes must not push the server
    // off its core, or the measure would count against the server the time the clients took from it.
    const sched_param unchanged{};
    sched_setscheduler(0, SCHED_BATCH, &unchanged);
    crowd players;
    for (int player = first; player < last; ++player)
        players.add(player, port);
    players.start_matches();
    to_parent.put(true);
    const steady_clock::time_point start{steady_clock::duration(from_parent.get<std::int64_t>())};
    // Not counted: what it cost to find the matches, and to wait for the others.
    const double cpu_before = own_cpu_seconds();
    players.talk(start, length);
    players.listen_until(steady_clock::now() + 1s);

    const load_tally& tally = players.tally;
    to_parent.put(client_report{tally.sent, tally.disconnected, own_cpu_seconds() - cpu_before});
    to_parent.put(tally.delays_ms.size());
    to_parent.write(tally.delays_ms.data(), tally.delays_ms.size() * sizeof(float));
}

void measure(int rooms, int length, int processes, int threads) {
    spdlog::set_level(spdlog::level::warn);
    allow_many_sockets();
    const int count = rooms * players_per_room;
    if (processes == 0)
        processes = (count + clients_per_process - 1) / clients_per_process;
    if (threads == 0)
        threads = 1 + (count + players_per_thread - 1) / players_per_thread;
    processes = std::min(processes, count);

    auto [port_in, port_out] = make_pipe();
    auto [stop_in, stop_out] = make_pipe();
    // The children close what is not theirs, so that each sees the end of its pipe when the other side goes.
    pipe_end& stop = stop_out;
    worker server_process([&, &port_out = port_out, &stop_in = stop_in] {
        // A session of its own, as a server that a service manager starts has: the scheduler then shares the
        // machine between the server and the clients as it would between two programs, rather than giving
        // both one program's share.
        setsid();
        stop.close();
        memory_directory accounts;
        for (int i = 0; i < count; ++i)
            accounts.add(account_of(i), token_of(i));
        const relay_server server({.max_clients = count, .threads = threads}, accounts);
        port_out.put(server.port());
        stop_in.await_end();
    });
    port_out.close();
    stop_in.close();
    const auto port = port_in.get<std::uint16_t>();

    std::vector<client_process> clients(processes);
    for (int i = 0; i < processes; ++i) {
        auto [down_in, down_out] = make_pipe();
        auto [up_in, up_out] = make_pipe();
        const int first = count * i / processes;
        const int last = count * (i + 1) / processes;
        clients[i].process = std::make_unique<worker>(
            [&, &down_in = down_in, &up_out = up_out, &down_out = down_out, &up_in = up_in] {
                stop.close();
                for (client_process& other : clients) {
                    other.to.close();
                    other.from.close();
                }
                down_out.close();
                up_in.close();
                run_clients(first, last, port, down_in, up_out, length);
            });
        clients[i].to = std::move(down_out);
        clients[i].from = std::move(up_in);
    }
    for (const client_process& each : clients)
        each.from.get<bool>();

    // All begin together, a moment from now, so that each can be waiting for it.
    const auto start = steady_clock::now() + 200ms;
    for (const client_process& each : clients)
        each.to.put<std::int64_t>(start.time_since_epoch().count());
    std::this_thread::sleep_until(start);
    const double server_before = cpu_seconds_of(server_process.pid());
    std::this_thread::sleep_until(start + seconds(length));
    const double server_cores = (cpu_seconds_of(server_process.pid()) - server_before) / length;

    client_report total;
    std::vector<float> delays;
    for (client_process& each : clients) {
        const auto report = each.from.get<client_report>();
        total.sent += report.sent;
        total.disconnected += report.disconnected;
        total.cpu_seconds += report.cpu_seconds;
        const std::size_t before = delays.size();
        delays.resize(before + each.from.get<std::size_t>());
        each.from.read(delays.data() + before, (delays.size() - before) * sizeof(float));
        if (!each.process->finish())
            throw std::runtime_error("a process of clients failed");
    }
    stop_out.close();
    if (!server_process.finish())
        throw std::runtime_error("the server failed");

    if (delays.empty())
        throw std::runtime_error("nothing was relayed");
    const auto p99 = delays.begin() + std::ssize(delays) * 99 / 100;
    std::nth_element(delays.begin(), p99, delays.end());
    fmt::print(
        "{{\"clients\":{},\"separate_processes\":true,\"client_processes\":{},\"relayed\":{},\"lost\":{},"
        "\"disconnected\":{},\"p99_ms\":{:.1f},\"server_threads\":{},\"server_cpu\":{:.2f},\"client_cpu\":{:.2f}}}\n",
        count, processes, delays.size(), total.sent * players_per_room - std::ssize(delays),
        total.disconnected, *p99, threads, server_cores, total.cpu_seconds / length);
}

} // namespace

void add_load(CLI::App& lab) {
    struct options {
        int rooms = 500;
        int seconds = 20;
        int processes = 0;
        int threads = 0;
    };
    const auto chosen = std::make_shared<options>();
    CLI::App* command = lab.add_subcommand("load", "Measure the game server under many matches at once");
    command->add_option("--rooms", chosen->rooms, "Matches of two players")->check(CLI::Range(1, 2000));
    command->add_option("--seconds", chosen->seconds, "How long they talk")->check(CLI::Range(1, 600));
    command
        ->add_option("--processes", chosen->processes,
                     fmt::format("Processes of clients; by default one for each {}", clients_per_process))
        ->check(CLI::Range(0, 64));
    command
        ->add_option("--threads", chosen->threads,
                     fmt::format("The game server's threads, each with a port of its own; by default one "
                                 "for the lobby and one for each {} players",
                                 players_per_thread))
        ->check(CLI::Range(0, 64));
    command->callback(
        [chosen] { measure(chosen->rooms, chosen->seconds, chosen->processes, chosen->threads); });
}

} // namespace vx::lab
