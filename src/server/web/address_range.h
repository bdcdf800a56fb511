// A range of network addresses, written as an address or as an address and a prefix length ("10.0.0.0/8",
// "::1"). An IPv4 address that comes mapped into IPv6 ("::ffff:10.1.2.3") is in the IPv4 ranges.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::web {

class address_range {
public:
    // Nothing when the text is no address, or its prefix is too long.
    static std::optional<address_range> parse(std::string_view text);

    bool contains(std::string_view address) const;

private:
    struct address {
        std::array<std::uint8_t, 16> bytes{};
        bool is_v4 = false;
    };
    static std::optional<address> read_address(std::string_view text);

    address first;
    int prefix = 0;
};

// Who holds an address, for a bound per caller: an IPv4 address alone, but an IPv6 one with its whole /64,
// which one line's owner is given, and through which they may turn without end. The text as it is when it is
// no address.
std::string holder_of(std::string_view address);
// The network that an address is in, for a bound on how many networks may do something: an IPv4 address's
// /24, an IPv6 one's /48, the least that one holder is commonly given of each. The text as it is when it is
// no address.
std::string network_of(std::string_view address);

// The caller that a proxy in `trusted` forwarded, from its X-Forwarded-For: the nearest address that is not
// itself a trusted proxy. `peer` itself when it is not trusted, or the header names nothing usable.
std::string forwarded_caller(const std::string& peer, std::string_view forwarded_for,
                             const std::vector<address_range>& trusted);

} // namespace vx::web
