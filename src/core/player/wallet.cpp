#include "core/player/wallet.h"

#include <algorithm>
#include <limits>

namespace vx {
namespace {

// Longer than the longest cut that a match survives: a command that is still out by then is lost.
constexpr double longest_flight = 25;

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
