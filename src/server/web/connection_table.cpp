/*
 * Keeps a list of seats per holder and decides, under one lock, who gets in and who makes room.
 * `enter` first applies the share of the address, then the total, and in both cases may take the
 * seat of a connection that waits. Taking a seat sets `given_up` and drops it from the lists at
 * once; its connection sees the mark and ends later. `total` must equal the number of seats in the
 * lists.
 */
#include "server/web/connection_table.h"

#include <algorithm>

namespace vx::web {
namespace {

// Seats are added at the end, so the first that waits is also the one that arrived earliest.
const connection_table::seat*
oldest_waiting(const std::list<std::shared_ptr<connection_table::seat>>& seats) {
    const auto found = std::ranges::find_if(seats, [](const auto& place) { return place->waiting.load(); });
    return found == seats.end() ? nullptr : found->get();
}

} // namespace

// With a share of 40, a holder of 40 loses one waiting seat and gets the new one; if none waits,
// the caller is turned away.
std::shared_ptr<connection_table::seat> connection_table::enter(const std::string& caller) {
    const std::string address = holder_of(caller);
    const std::lock_guard lock(turns);
    if (const auto own = holders.find(address); own != holders.end() && is_bounded(caller) &&
                                                std::ssize(own->second) >= limits.per_address &&
                                                !give_up_oldest(own))
        return nullptr;
    // A seat may stop waiting after `busiest` has chosen it, as `waiting` changes outside the
    // lock; then nothing is given up and the caller is refused.
    if (total >= limits.total && !give_up_oldest(busiest(address)))
        return nullptr;

    auto place = std::make_shared<seat>();
    place->address = address;
    place->arrival = ++arrivals;
    // Looked up anew, because giving up the last seat of this address erases its entry.
    holders[address].push_back(place);
    ++total;
    return place;
}

void connection_table::leave(const std::shared_ptr<seat>& place) {
    const std::lock_guard lock(turns);
    const auto own = holders.find(place->address);
    if (own == holders.end())
        return;
    // A seat that was given up is no longer in the list, so it is not taken off `total` twice.
    if (const auto found = std::ranges::find(own->second, place); found != own->second.end()) {
        own->second.erase(found);
        --total;
    }
    if (own->second.empty())
        holders.erase(own);
}

bool connection_table::is_bounded(const std::string& address) const {
    return std::ranges::none_of(limits.unbounded,
                                [&](const address_range& range) { return range.contains(address); });
}

connection_table::holder connection_table::busiest(const std::string& newcomer) {
    holder chosen = holders.end();
    std::ptrdiff_t most = 0;
    std::uint64_t chosen_arrival = 0;
    for (auto each = holders.begin(); each != holders.end(); ++each) {
        const seat* waiting = oldest_waiting(each->second);
        // If the newcomer's address and another hold 3 each, the newcomer counts as 4 and gives up
        // a seat of its own.
        const std::ptrdiff_t count = std::ssize(each->second) + (each->first == newcomer);
        // Among equals, the one whose seat has waited longest.
        if (waiting && (count > most || (count == most && waiting->arrival < chosen_arrival))) {
            chosen = each;
            most = count;
            chosen_arrival = waiting->arrival;
        }
    }
    return chosen;
}

bool connection_table::give_up_oldest(holder from) {
    if (from == holders.end())
        return false;
    const auto oldest =
        std::ranges::find_if(from->second, [](const auto& place) { return place->waiting.load(); });
    if (oldest == from->second.end())
        return false;
    (*oldest)->given_up = true;
    from->second.erase(oldest);
    --total;
    // Makes `from` invalid, so callers must not use it afterwards.
    if (from->second.empty())
        holders.erase(from);
    return true;
}

} // namespace vx::web
