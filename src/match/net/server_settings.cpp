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
constexpr std::size_t max_record_size = 8 << 20;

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
    online.downloads.on_settings.subscribe(*this, [this] {
        force_data_must_recive = false;
        progress.reset();
    });
}

// The request may be lost on its way, and the server may be sending already.
routine server_settings::send_request_game_setting() {
    for (co_await wait_real(1s); force_data_must_recive; co_await wait_real(10s)) {
        addmsg("Send Request Get data variable");
        sv.connection.send(to_server::rq_allsetting{});
    }
}

void server_settings::recive_data_setting_chunk(int index, int count, bytes chunk) {
    if (!force_data_must_recive)
        return;
    addmsg("Recive data variable");
    progress = progress.value_or(0);
    // A count far beyond any record would only make room for nothing.
    if (index < 0 || index >= count || count > max_chunks)
        return addmsg(fmt::format("Invalid chunkIndex {} for total chunks {}.", index, count));
    if (chunk.empty())
        return addmsg(fmt::format("Received chunk {} is empty or null.", index));

    // Chunk 0 begins a transfer; the chunks before it are dropped.
    if (index == 0) {
        receivedChunks.clear();
        receivedChunks.reserve(count);
        receivedCount = 0;
    }
    if (int(receivedChunks.size()) <= index)
        receivedChunks.resize(index + 1);
    if (receivedChunks[index].empty()) {
        receivedChunks[index] = std::move(chunk);
        ++receivedCount;
    }
    progress = float(receivedCount) / float(count);
    // After a failed finish every slot is still filled, so each further chunk tries again.
    if (receivedCount == count)
        finish_transfer();
}

void server_settings::finish_transfer() {
    bytes stream;
    for (const bytes& chunk : receivedChunks)
        stream.insert(stream.end(), chunk.begin(), chunk.end());

    const auto text = gunzip(stream, max_record_size);
    if (!text) {
        const char* why = "the stream is broken or too large";
        addmsg(std::string("Error during decompression: ") + why);
        return addmsg(std::string("Error while reconstructing data: ") + why);
    }
    try {
        const auto record =
            strct_all_obj::from_json(in.service<const catalogue>(), std::string(text->begin(), text->end()));
        // The record has an address too, but the one in use came from the server list.
        const std::string ip = store.GetString("server_ip", ""), port = store.GetString("server_port", "");
        apply_settings(store, record);
        store.set_chksum("server_ip", ip, false);
        store.set_chksum("server_port", port);
        addmsg(fmt::format("Data Received: {}", record.sv_version_setting()));
    } catch (const settings_error& error) {
        return addmsg(std::string("Error while reconstructing data: ") + error.what());
    }
    receivedChunks.clear();
    online.downloads.on_settings();
}

} // namespace vx
