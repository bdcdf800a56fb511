// Keeps a flood of handshakes from taking the game server's peers. A CONNECT takes a peer only when it
// carries the cookie that the server gave its address a moment ago, and while that address has few other
// handshakes under way; a knock is answered with a cookie, and holds nothing.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

struct _ENetHost;
struct _ENetEvent;

namespace vx::relaying {

class handshake_guard {
public:
    using clock = std::chrono::steady_clock;
    // `admit`: passed, and takes one of a crowded host's last free peers. `crowded`: dropped, since no peer
    // is free, but its address holds so few that it may take the place of an idle connection of the address
    // that holds the most.
    enum class verdict { pass, drop, answer, admit, crowded };

    // How full the host is; the transport works it out now and then. While few peers are free, a newcomer
    // gets one only from an address that holds fewer than the one that holds the most, and when none is free,
    // it may take that of an idle connection of the address that holds the most; so one holder of many
    // accounts cannot keep everybody else out of a full server.
    struct crowding {
        int free = 0;
        bool near_full = false;
        int most = 0;
        std::unordered_map<std::uint32_t, int> held; // peers in use by each address, while near full
        // Addresses for which a place was freed, until their next CONNECT takes it or the time is up.
        std::unordered_map<std::uint32_t, clock::time_point> promised;
    };

    explicit handshake_guard(int half_open_per_address);

    // For ENet's intercept, which must only be called while a `serving` of this guard lasts on its thread.
    static int intercept(_ENetHost* host, _ENetEvent* event);

    // ENet hands its intercept no context, so the guard is found through the thread that services the host.
    class serving {
    public:
        explicit serving(handshake_guard& guard);
        serving(const serving&) = delete;
        ~serving();

    private:
        handshake_guard* before;
    };

    // What to do with a datagram from `address`:`port` that reached `host`; for `answer`, `answer_for`
    // gives the datagram to send back.
    verdict judge(const _ENetHost& host, std::uint32_t address, std::uint16_t port,
                  std::span<const std::uint8_t> datagram, clock::time_point now) const;
    std::uint32_t cookie(std::uint32_t address, std::uint16_t port, clock::time_point now) const;

    crowding crowd;
    // The addresses whose CONNECTs were `crowded` since the last call.
    std::vector<std::uint32_t> take_crowded_out() { return std::exchange(crowded_out, {}); }

private:
    // A cookie is good for its own period and the next: ENet repeats a CONNECT for several seconds.
    static constexpr std::chrono::seconds period{16};

    std::uint32_t cookie_of(std::uint32_t address, std::uint16_t port, std::int64_t period_number) const;
    int handshakes_from(const _ENetHost& host, std::uint32_t address) const;
    static bool repeats_handshake(const _ENetHost& host, std::uint32_t address, std::uint16_t port,
                                  std::uint32_t connect_id);

    const int half_open_per_address;
    std::vector<std::uint32_t> crowded_out;
    std::array<unsigned char, 16> key; // made afresh at each start: a cookie outlives no server
};

} // namespace vx::relaying
