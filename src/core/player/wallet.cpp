#include "core/player/wallet.h"

#include <algorithm>
#include <limits>

namespace vx {
namespace {

// A command given during a cut is sent once the connection is back; a cut that lasts longer than the time-out
// and the disconnect limit together (some 30 s) ends the match. A command still out after this was refused.
constexpr double longest_flight = 40;

} // namespace

void wallet::set(std::int64_t to) {
    money =
        int(std::clamp<std::int64_t>(to, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    on_changed();
}

void wallet::hold(int cost, double now) {
    in_flight.push_back({cost, now});
}

void wallet::release(int cost) {
    if (const auto found = std::ranges::find(in_flight, cost, &held_cost::cost); found != in_flight.end())
        in_flight.erase(found);
}

int wallet::spendable(double now) {
    std::erase_if(in_flight, [&](const held_cost& each) { return now - each.since > longest_flight; });
    int left = money;
    for (const auto& each : in_flight)
        left -= each.cost;
    return left;
}

} // namespace vx
