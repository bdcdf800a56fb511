/*
 * Collects the settings record that the game server sends in numbered gzip chunks, turns it into
 * text and then a record, and applies that to the store. Registration starts a routine that
 * repeats the request while `force_data_must_recive` is set. Arriving chunks fill
 * `receivedChunks`, and once `receivedCount` reaches the announced count, finish_transfer joins
 * and reads them. A successful finish raises `online.downloads.on_settings`, whose handler here
 * clears the flag, which ends both the asking and the taking of chunks. Messages with a single
 * value skip all this and go straight into the store.
 */
#include "match/net/server_settings.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/content/catalogue.h"
#include "core/content/strct_all_obj.h"
#include "core/stored_settings.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/gzip.h"
#include "protocol/messages.h"

namespace vx {
namespace {

// Many times what the real record needs.
constexpr int max_chunks = 1024;
// The limit given to gunzip, 8 << 20 = 8,388,608 bytes.
constexpr std::size_t max_record_size = 8 << 20;

// Does not check its argument: the caller must pass a point below 0x110000 that is no surrogate.
// For example, 0x20ac takes the three-byte branch and gives e2 82 ac.
void append_utf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xc0 | (point >> 6));
        out += char(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        out += char(0xe0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3f));
        out += char(0x80 | (point & 0x3f));
    } else {
        out += char(0xf0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3f));
        out += char(0x80 | ((point >> 6) & 0x3f));
        out += char(0x80 | (point & 0x3f));
    }
}

// A unit that does not decode, or a lone surrogate, becomes U+FFFD, as a text decoder gives it.
std::string from_wide(const bytes& text, std::size_t from, int width, bool big_endian) {
    // Has no bounds check of its own, so `at + width` must not pass the end of the text. The loop
    // condition and the `at + 4` test below see to that.
    const auto unit = [&](std::size_t at) {
        char32_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= char32_t(text[at + (big_endian ? width - 1 - i : i)]) << (8 * i);
        return value;
    };
    std::string out;
    std::size_t at = from;
    for (; at + width <= text.size(); at += width) {
        char32_t point = unit(at);
        // Only two-byte text has surrogate pairs. If no low half follows, `at` stays put, so the
        // next unit is still read as a character of its own.
        if (width == 2 && point >= 0xd800 && point < 0xdc00 && at + 4 <= text.size()) {
            if (const char32_t low = unit(at + 2); low >= 0xdc00 && low < 0xe000) {
                // Each half carries ten bits: d83d de00 gives 0x10000 + (0x3d << 10) + 0x200 =
                // 0x1f600.
                point = 0x10000 + ((point - 0xd800) << 10) + (low - 0xdc00);
                at += 2;
            }
        }
        const bool sound = point < 0x110000 && (point < 0xd800 || point >= 0xe000);
        append_utf8(out, sound ? point : 0xfffd);
    }
    // Bytes too few for a whole unit give one replacement character together.
    if (at < text.size())
        append_utf8(out, 0xfffd);
    return out;
}

// UTF-8 unless a byte-order mark says otherwise; the mark itself is not part of the text.
std::string decode_text(const bytes& text) {
    const auto starts = [&](std::initializer_list<int> mark) {
        return text.size() >= mark.size() && std::equal(mark.begin(), mark.end(), text.begin(),
                                                        [](int m, std::uint8_t b) { return m == b; });
    };
    // The four-byte marks must be tested before the two-byte ones: ff fe 00 00 also starts with ff
    // fe and would otherwise be read as two-byte text.
    if (starts({0xff, 0xfe, 0, 0}))
        return from_wide(text, 4, 4, false);
    if (starts({0, 0, 0xfe, 0xff}))
        return from_wide(text, 4, 4, true);
    if (starts({0xff, 0xfe}))
        return from_wide(text, 2, 2, false);
    if (starts({0xfe, 0xff}))
        return from_wide(text, 2, 2, true);
    // These bytes are copied as they are; replacement characters come in only on the wide paths.
    return std::string(text.begin() + (starts({0xef, 0xbb, 0xbf}) ? 3 : 0), text.end());
}

} // namespace

server_settings::server_settings(server_base& owner) : match_part(owner) {
    const auto store_single = [this](auto& m) { store.set_chksum(m.key, m.value); };
    auto& link = sv.connection;
    link.on<to_client::setting_int>(store_single);
    link.on<to_client::setting_float>(store_single);
    link.on<to_client::setting_string>(store_single);
    link.on<to_client::allsetting>(
        [this](auto& m) { recive_data_setting_chunk(m.index, m.count, std::move(m.chunk)); });

    link.on_registered.subscribe(*this, [this] { asking.restart(send_request_game_setting()); });
    // Runs for a download from the web host as well as for finish_transfer's own event, so either
    // source ends the wait.
    online.downloads.on_settings.subscribe(*this, [this] {
        force_data_must_recive = false;
        progress.reset();
    });
}

// The request may be lost on its way, and the server may be sending already.
routine server_settings::send_request_game_setting() {
    // The flag is tested after each wait, so settings that arrive within the first second spare
    // the request altogether.
    for (co_await wait_real(1s); force_data_must_recive; co_await wait_real(10s)) {
        addmsg("Send Request Get data variable");
        sv.connection.send(to_server::rq_allsetting{});
    }
}

void server_settings::recive_data_setting_chunk(int index, int count, bytes chunk) {
    // Once settings are in, the late chunks of an answer to a repeated request must not start
    // another transfer.
    if (!force_data_must_recive)
        return;
    addmsg("Recive data variable");
    progress = progress.value_or(0);
    // A count far beyond any record would only make room for nothing.
    if (index < 0 || index >= count || count > max_chunks)
        return addmsg(fmt::format("Invalid chunkIndex {} for total chunks {}.", index, count));
    // An empty slot in `receivedChunks` means "not here yet", so an empty chunk could not be told
    // from a missing one.
    if (chunk.empty())
        return addmsg(fmt::format("Received chunk {} is empty or null.", index));

    // Chunk 0 begins a transfer; the chunks before it are dropped.
    if (index == 0) {
        receivedChunks.clear();
        receivedChunks.reserve(count);
        receivedCount = 0;
    }
    // Chunks after the first may come in any order; the slots skipped over stay empty until theirs
    // arrive.
    if (int(receivedChunks.size()) <= index)
        receivedChunks.resize(index + 1);
    // A repeated chunk finds its slot filled and is not counted again, so `receivedCount` is the
    // number of filled slots.
    if (receivedChunks[index].empty()) {
        receivedChunks[index] = std::move(chunk);
        ++receivedCount;
    }
    // With 3 of 4 chunks here, the panel gets 0.75.
    progress = float(receivedCount) / float(count);
    // After a failed finish every slot is still filled, so each further chunk tries again.
    if (receivedCount == count)
        finish_transfer();
}

strct_all_obj server_settings::FromCompressedJson(const bytes& payload) const {
    try {
        const auto text = gunzip(payload, max_record_size);
        // A failed unpacking is turned into an exception, so it takes the same way through the log
        // to the caller as a JSON error.
        if (!text)
            throw settings_error("the stream is broken or too large");
        return strct_all_obj::from_json(in.service<const catalogue>(), decode_text(*text));
    } catch (const std::exception& error) {
        addmsg(std::string("Error during decompression: ") + error.what());
        throw;
    }
}

// Joins the slots in index order, whatever order they arrived in; the chunks are pieces of one
// gzip stream and cannot be unpacked singly.
void server_settings::finish_transfer() {
    bytes stream;
    for (const bytes& chunk : receivedChunks)
        stream.insert(stream.end(), chunk.begin(), chunk.end());

    try {
        // The record is read completely before the store is touched, so a broken one leaves the
        // old settings in force.
        const strct_all_obj record = FromCompressedJson(stream);
        // The record has an address too, but the one in use came from the server list.
        const std::string ip = store.GetString("server_ip", ""), port = store.GetString("server_port", "");
        // The address must be read before this call and written back after it, or the record's own
        // would replace it.
        apply_settings(store, record);
        store.set_chksum("server_ip", ip, false);
        store.set_chksum("server_port", port);
        receivedChunks.clear();
        online.downloads.on_settings();
        addmsg(fmt::format("Data Received: {}", record.sv_version_setting()));
    } catch (const std::exception& error) {
        // The flag is still set here, so the request goes out again, and the chunk 0 of a new
        // answer clears the slots.
        addmsg(std::string("Error while reconstructing data: ") + error.what());
    }
}

} // namespace vx
