/*
 * Rates the machine's network interfaces by address, flags and name, and reports the best. The
 * answer is kept for a second, so that frequent calls do not list the interfaces each time.
 */
#include "desktop/device/interface_reachability.h"

#include <algorithm>
#include <string_view>

#include <ifaddrs.h>
#include <net/if.h>

namespace vx {
namespace {

network_kind kind_of(const ifaddrs& link) {
    const bool has_address =
        link.ifa_addr && (link.ifa_addr->sa_family == AF_INET || link.ifa_addr->sa_family == AF_INET6);
    // An address alone is not enough: a link without its cable can keep one, and loopback reaches
    // only this machine.
    if (!has_address || !(link.ifa_flags & IFF_RUNNING) || (link.ifa_flags & IFF_LOOPBACK))
        return network_kind::none;
    // The names of mobile modems start so.
    return std::string_view(link.ifa_name).starts_with("ww") ? network_kind::carrier : network_kind::local;
}

network_kind best_network() {
    ifaddrs* links = nullptr;
    // Not knowing must not lose the player a match.
    if (getifaddrs(&links) != 0)
        return network_kind::local;
    auto best = network_kind::none;
    // The maximum goes by the order of the enumerators, so reordering network_kind would change
    // which link wins.
    for (const auto* link = links; link; link = link->ifa_next)
        best = std::max(best, kind_of(*link));
    freeifaddrs(links);
    return best;
}

} // namespace

network_kind interface_reachability::network() {
    if (const auto now = std::chrono::steady_clock::now(); now >= next_look) {
        known = best_network();
        next_look = now + std::chrono::seconds(1);
    }
    return known;
}

} // namespace vx
