/*
 * Converts voice packets to bytes and back. `cut_into_chunks` writes a format header and 16-bit
 * samples, compresses them if asked, and puts a 17-byte header before each slice.
 * `voice_assembler::take` checks each arriving chunk against that layout, collects the slices in
 * any order and decodes the payload when the last gap closes. Both directions share the constants
 * below, so a change to one alters what travels.
 */
#include "match/voice/voice_packet.h"

#include <algorithm>
#include <cmath>

#include "protocol/gzip.h"

namespace vx {
namespace {

constexpr std::uint32_t label = 1024;
// The chunk header holds label, packet number, total length and offset at bytes 0, 4, 8 and 12,
// and the compression flag at byte 16.
constexpr std::size_t header_size = 17, chunkSize = 1024, format_size = 8;
// More than a second of talk; a packet holds a twentieth, or a slow frame's worth.
constexpr std::size_t max_packet_size = 32 * chunkSize;

// Lowest byte first, whatever the machine's own order; `get` reads the same way. 1108 becomes 84,
// 4, 0, 0.
void put(bytes& to, std::uint32_t value, int size = 4) {
    for (int i = 0; i < size; ++i)
        to.push_back(std::uint8_t(value >> 8 * i));
}

std::uint32_t get(byte_view from, std::size_t at, int size = 4) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint32_t(from[at + i]) << 8 * i;
    return value;
}

std::int16_t FloatToInt16(float sample) {
    // Clamps before the cast, since a float beyond the 16-bit range has no defined conversion: 1.5
    // gives 32767.
    return std::int16_t(std::nearbyint(std::clamp(sample * 32767, -32768.f, 32767.f)));
}

std::optional<voice_packet> ProcessAudioData(byte_view payload) {
    if (payload.size() < format_size)
        return std::nullopt;
    voice_packet packet{int(get(payload, 0)), int(get(payload, 4))};
    if (packet.rate < 1000 || packet.rate > 48000 || packet.channels < 1 || packet.channels > 2)
        return std::nullopt;
    // An odd byte at the end is ignored instead of being read past.
    for (std::size_t at = format_size; at + 1 < payload.size(); at += 2)
        packet.samples.push_back(std::int16_t(get(payload, at, 2)) / 32767.f);
    return packet;
}

} // namespace

std::vector<bytes> cut_into_chunks(const voice_packet& packet, int dataID, bool GZipMode) {
    bytes payload;
    put(payload, packet.rate);
    put(payload, packet.channels);
    for (const float sample : packet.samples)
        put(payload, FloatToInt16(sample), 2);
    if (GZipMode)
        payload = gzip(payload);

    std::vector<bytes> chunks;
    // 550 samples make 8 + 1100 = 1108 bytes, sent as slices of 1024 and 84. A payload that is an
    // exact multiple of 1024 also ends with a chunk that has no data, which `take` ignores.
    for (std::size_t offset = 0; offset <= payload.size(); offset += chunkSize) {
        bytes& chunk = chunks.emplace_back();
        put(chunk, label);
        put(chunk, dataID);
        put(chunk, payload.size());
        put(chunk, offset);
        put(chunk, GZipMode, 1);
        const auto from = payload.begin() + offset;
        chunk.insert(chunk.end(), from, from + std::min(chunkSize, payload.size() - offset));
    }
    return chunks;
}

std::optional<voice_packet> voice_assembler::take(byte_view chunk) {
    if (chunk.size() <= header_size || get(chunk, 0) != label)
        return std::nullopt;
    const int number = int(get(chunk, 4));
    const std::size_t length = get(chunk, 8), offset = get(chunk, 12);
    const byte_view data = chunk.subspan(header_size);
    // These tests keep the copy inside the buffer and the shift below 32. Only the last slice may
    // be short: at offset 1024 of 1108 it must have exactly 84 bytes.
    if (length > max_packet_size || offset >= length || offset % chunkSize != 0 ||
        data.size() != std::min(chunkSize, length - offset))
        return std::nullopt;

    if (number != dataID || length != dataBuffer.size()) {
        dataID = number;
        dataBuffer.assign(length, 0);
        // Sets one bit per expected slice: 1108 bytes need two, so the mask is 3. The size limit
        // allows at most 32, which fits the 64 bits.
        missing = (std::uint64_t{1} << (length + chunkSize - 1) / chunkSize) - 1;
    }
    const std::uint64_t bit = std::uint64_t{1} << offset / chunkSize;
    // A repeated chunk stops here, also after completion, when no bits are left; so a packet is
    // not returned twice.
    if (!(missing & bit))
        return std::nullopt;
    std::ranges::copy(data, dataBuffer.begin() + offset);
    if (missing &= ~bit)
        return std::nullopt;

    // The flag is taken from the chunk that completes the packet.
    if (chunk[16] != 1)
        return ProcessAudioData(dataBuffer);
    const auto unpacked = gunzip(dataBuffer, max_packet_size);
    return unpacked ? ProcessAudioData(*unpacked) : std::nullopt;
}

} // namespace vx
