// The settings that the game server sends: the whole record in chunks, for a game that could not download the
// settings file, and single values at any time.
#pragma once

#include <optional>
#include <vector>

#include "core/content/strct_all_obj.h"
#include "match/match_part.h"
#include "protocol/bytes.h"

namespace vx {

class server_settings : public match_part {
public:
    explicit server_settings(server_base& sv);

    // Online play waits while this is set: until the web host or the game server has sent the settings.
    bool force_data_must_recive = true;
    // For the menu's data panel: how far a transfer has come, and nothing while none runs.
    std::optional<float> progress;

    // Unpacks and reads one record; a failure is logged and thrown.
    strct_all_obj FromCompressedJson(const bytes& payload) const;

private:
    routine send_request_game_setting();
    void recive_data_setting_chunk(int index, int count, bytes chunk);
    void finish_transfer();

    std::vector<bytes> receivedChunks;
    int receivedCount = 0;
    routine_slot asking;
};

} // namespace vx
