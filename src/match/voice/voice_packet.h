// Voice as it travels: a packet of 16-bit samples behind their rate and channel count, perhaps compressed,
// and cut into chunks that each fit a datagram. docs/protocol.md gives the layout.
#pragma once

#include <optional>

#include "protocol/bytes.h"

namespace vx {

struct voice_packet {
    int rate = 0;
    int channels = 1;
    std::vector<float> samples;
};

// Packet numbers run from 0 to this, and start again.
inline constexpr int last_voice_packet_number = 1024;

std::vector<bytes> cut_into_chunks(const voice_packet& packet, int dataID, bool GZipMode);

// Puts one speaker's packets together again. A chunk of another packet abandons the unfinished one.
class voice_assembler {
public:
    // The packet, if this chunk completes a sound one.
    std::optional<voice_packet> take(byte_view chunk);

private:
    int dataID = -1;
    bytes dataBuffer;
    // One bit for each chunk that is still to come.
    std::uint64_t missing = 0;
};

} // namespace vx
