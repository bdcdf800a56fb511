// What the game server says of connections rather than of the game: the id it gave this one, as soon as it
// has let it in, and the id of another client of the same room that has disconnected. Three bytes: the kind,
// then the id, little-endian.
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/bytes.h"

namespace vx {

struct connection_notice {
    enum class kind : std::uint8_t { your_id = 1, client_left = 2 };
    kind what = kind::your_id;
    std::uint16_t id = 0;

    bytes encode() const {
        return {static_cast<std::uint8_t>(what), static_cast<std::uint8_t>(id),
                static_cast<std::uint8_t>(id >> 8)};
    }
    // Nothing for a notice of another length or an unknown kind.
    static std::optional<connection_notice> decode(byte_view packet) {
        if (packet.size() != 3 || packet[0] < 1 || packet[0] > 2)
            return std::nullopt;
        return connection_notice{static_cast<kind>(packet[0]),
                                 static_cast<std::uint16_t>(packet[1] | packet[2] << 8)};
    }
};

} // namespace vx
