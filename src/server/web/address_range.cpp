/*
 * Reads IPv4 and IPv6 addresses from text and tells whether one lies in a range, under which text
 * a caller is to be counted, and which address a chain of proxies speaks for. `read_address`
 * serves both `parse`, for the start of a range, and `contains`, for the address asked about, so
 * the two sides are compared in one form. `network_of` starts from the text that `holder_of`
 * gives. `forwarded_caller` uses `contains` to decide whom to believe and `parse` to test that a
 * hop can be read.
 */
#include "server/web/address_range.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <arpa/inet.h>

namespace vx::web {
namespace {

// The result is a view into `text`, so it must not outlive it; text of blanks alone gives an empty
// view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<address_range::address> address_range::read_address(std::string_view text) {
    // `inet_pton` needs a terminating null, which a view does not promise.
    const std::string copy(trimmed(text));
    address read;
    if (inet_pton(AF_INET, copy.c_str(), read.bytes.data()) == 1) {
        read.is_v4 = true;
        return read;
    }
    if (inet_pton(AF_INET6, copy.c_str(), read.bytes.data()) != 1)
        return std::nullopt;
    constexpr std::array<std::uint8_t, 12> mapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(mapped.begin(), mapped.end(), read.bytes.begin())) {
        // The IPv4 part moves from bytes 12 to 15 into bytes 0 to 3 and the rest is cleared, which
        // leaves the same bytes as the plain dotted form would.
        std::copy(read.bytes.begin() + 12, read.bytes.end(), read.bytes.begin());
        std::fill(read.bytes.begin() + 4, read.bytes.end(), 0);
        read.is_v4 = true;
    }
    return read;
}

std::optional<address_range> address_range::parse(std::string_view text) {
    const auto slash = text.find('/');
    const auto start = read_address(text.substr(0, slash));
    if (!start)
        return std::nullopt;
    address_range range;
    range.first = *start;
    const int longest = start->is_v4 ? 32 : 128;
    // Without a slash the whole address must match.
    range.prefix = longest;
    if (slash != text.npos) {
        const std::string_view length = trimmed(text.substr(slash + 1));
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), range.prefix);
        // The number must fill the text after the slash, so "/8x" and a bare "/" are refused;
        // `from_chars` accepts a minus sign, hence the test below zero.
        if (error != std::errc() || end != length.data() + length.size() || length.empty() ||
            range.prefix < 0 || range.prefix > longest)
            return std::nullopt;
    }
    return range;
}

bool address_range::contains(std::string_view text) const {
    const auto given = read_address(text);
    if (!given || given->is_v4 != first.is_v4)
        return false;
    for (int bit = 0; bit < prefix; ++bit) {
        const int mask = 0x80 >> (bit % 8);
        if ((given->bytes[bit / 8] & mask) != (first.bytes[bit / 8] & mask))
            return false;
    }
    return true;
}

std::string holder_of(std::string_view text) {
    const std::string copy(trimmed(text));
    in6_addr read;
    if (copy.find(':') == copy.npos || inet_pton(AF_INET6, copy.c_str(), &read) != 1)
        return copy;
    constexpr std::array<std::uint8_t, 12> mapped{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(mapped.begin(), mapped.end(), read.s6_addr))
        return std::to_string(read.s6_addr[12]) + '.' + std::to_string(read.s6_addr[13]) + '.' +
               std::to_string(read.s6_addr[14]) + '.' + std::to_string(read.s6_addr[15]);
    // Clears the lower half, so that "2001:db8:1:2:3:4:5:6" becomes "2001:db8:1:2::/64".
    std::fill(read.s6_addr + 8, read.s6_addr + 16, 0);
    char written[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, &read, written, sizeof written);
    return std::string(written) + "/64";
}

std::string network_of(std::string_view text) {
    const std::string holder = holder_of(text);
    in_addr v4;
    if (inet_pton(AF_INET, holder.c_str(), &v4) == 1)
        return holder.substr(0, holder.rfind('.')) + ".0/24";
    in6_addr v6;
    if (!holder.ends_with("/64") ||
        inet_pton(AF_INET6, holder.substr(0, holder.size() - 3).c_str(), &v6) != 1)
        return holder;
    // Keeps six bytes, so "2001:db8:1:2::/64" becomes "2001:db8:1::/48".
    std::fill(v6.s6_addr + 6, v6.s6_addr + 16, 0);
    char written[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, &v6, written, sizeof written);
    return std::string(written) + "/48";
}

std::string forwarded_caller(const std::string& peer, std::string_view forwarded_for,
                             const std::vector<address_range>& trusted) {
    const auto is_trusted = [&](std::string_view address) {
        return std::ranges::any_of(trusted,
                                   [&](const address_range& range) { return range.contains(address); });
    };
    if (!is_trusted(peer))
        return peer;
    // Each proxy adds the address that it heard from at the end; only those that ours added can be believed.
    std::string_view rest = forwarded_for, nearest = peer;
    while (!trimmed(rest).empty()) {
        const auto comma = rest.rfind(',');
        const std::string_view hop = trimmed(comma == rest.npos ? rest : rest.substr(comma + 1));
        // `parse` also takes ranges, which are no caller, so a slash is refused apart. An
        // unreadable hop leaves the last trusted one as the answer.
        if (!address_range::parse(hop) || hop.find('/') != hop.npos)
            break;
        nearest = hop;
        if (!is_trusted(hop))
            break;
        rest = comma == rest.npos ? std::string_view() : rest.substr(0, comma);
    }
    return std::string(nearest);
}

} // namespace vx::web
