// The few game settings that the server acts on. They come from the same file as the clients', so both
// sides agree on them; the values here only stand in for keys that the file lacks.
#pragma once

#include <chrono>

namespace vx::relaying {

struct game_rules {
    float version = 0;                         // "sv_version_setting"
    float first_damage = 10000;                // "sv_first_damage"
    float xp_need_online = 10000;              // "xp_need_online"
    bool chat_locked = false;                  // "chat_lock"
    bool voice_locked = false;                 // "voice_lock"
    std::chrono::seconds match_length{1800};   // "sv_time_game"
    std::chrono::seconds start_wait{30};       // "client_time_wait_for_start_macth"
    std::chrono::seconds disconnect_limit{19}; // "client_time_dc"
    std::chrono::milliseconds time_out{10000}; // "client_time_out"
};

} // namespace vx::relaying
