// Who holds the back end's connections, so that slow callers cannot keep the others out. No address holds
// more than its share. When an address is at its share, or the back end is full, a newcomer takes the place
// of the connection that has waited longest for its caller, among those of the address that holds the most.
#pragma once

#include "server/web/address_range.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vx::web {

struct connection_limits {
    int total = 400;
    int per_address = 40;
    // Addresses that the share spares, such as the proxies in front.
    std::vector<address_range> unbounded;
};

class connection_table {
public:
    // One connection's place. Its thread marks the times it waits for the caller; only then may it be given
    // up.
    struct seat {
        std::string address; // of the holder: an IPv6 caller's whole /64
        std::uint64_t arrival = 0;
        std::atomic<bool> waiting = false;
        std::atomic<bool> given_up = false;
    };

    explicit connection_table(connection_limits limits) : limits(std::move(limits)) {}

    // Null when there is no place for the caller.
    std::shared_ptr<seat> enter(const std::string& caller);
    void leave(const std::shared_ptr<seat>& place);

private:
    using seats = std::list<std::shared_ptr<seat>>; // the oldest first
    using holder = std::map<std::string, seats, std::less<>>::iterator;

    bool is_bounded(const std::string& address) const;
    // The address that holds the most, among those with a seat that waits; the newcomer counts as one more.
    holder busiest(const std::string& newcomer);
    // False when none of its seats waits.
    bool give_up_oldest(holder from);

    const connection_limits limits;
    std::mutex turns;
    std::map<std::string, seats, std::less<>> holders;
    int total = 0;
    std::uint64_t arrivals = 0;
};

} // namespace vx::web
