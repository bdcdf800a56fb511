/*
 * Packs and unpacks whole gzip streams in memory with zlib, throwing bad_alloc when zlib cannot
 * set up its state.
 */
#include "protocol/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <new>

namespace vx {
namespace {

constexpr int gzip_window_bits = MAX_WBITS + 16; // the 16 asks zlib for a gzip header
constexpr int default_memory_level = 8;

} // namespace

bytes gzip(byte_view data) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip_window_bits, default_memory_level,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // deflateBound gives the largest size the output can take, so one deflate call with Z_FINISH
    // has room to complete.
    bytes stream(deflateBound(&z, data.size()));
    z.next_in = data.data();
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = stream.data();
    z.avail_out = static_cast<uInt>(stream.size());
    deflate(&z, Z_FINISH);
    stream.resize(z.total_out);
    deflateEnd(&z);
    return stream;
}

std::optional<bytes> gunzip(byte_view stream, std::size_t max_size) {
    z_stream z{};
    if (inflateInit2(&z, gzip_window_bits) != Z_OK)
        throw std::bad_alloc();
    z.next_in = stream.data();
    z.avail_in = static_cast<uInt>(stream.size());

    bytes data;
    int status = Z_OK;
    // The limit is checked between pieces, so the overshoot is at most 4096 bytes. A stream that
    // is cut short ends the loop with an error status, and so returns nothing.
    while (status == Z_OK && data.size() <= max_size) {
        std::uint8_t piece[4096];
        z.next_out = piece;
        z.avail_out = sizeof piece;
        status = inflate(&z, Z_NO_FLUSH);
        data.insert(data.end(), piece, z.next_out);
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END || data.size() > max_size)
        return std::nullopt;
    return data;
}

} // namespace vx
