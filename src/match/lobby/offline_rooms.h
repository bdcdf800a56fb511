// Rooms without the game server: the tutorial's, and those in which computer players stand in when a ranked
// search finds nobody. The latter fill up as a real lobby would.
#pragma once

#include <vector>

#include "core/content/computer_identities.h"
#include "match/match_part.h"

namespace vx {

// The local player's net id in every offline room.
inline constexpr char offline_netid[] = "player_offline";

class offline_rooms : public match_part {
public:
    using match_part::match_part;

    // With a countdown, during which the others join one by one. Both go on to load the match.
    void start_staged();
    // For a player who has waited in a real room already.
    void start_mode_offline();
    void set_ai_learn();
    void stop();

    // The lobby's own waits, for a room that the player sits in: long enough for anyone to come, after
    // which computer players take the empty seats. Each replaces the one that runs.
    void chk_and_run_court_loby();
    void chk_and_run_court_offlineloby();

    // Ends the countdown at its next second.
    bool skip_to_offline = false;

private:
    void open_room(int size, int myindex);
    void setdata_player_offline();
    routine staged_1v1();
    // The lobby's wait is longer than a search's.
    routine staged_2v2(bool lobby_wait = false);
    routine wait_time_to_offline_mode();
    routine wait_time_to_offline_mode2v2();
    routine set_ai_player(int delay);
    strct_ai_player find_ai_player();

    std::vector<std::string> tmp_selected_player;
    routine_slot court_wait_loby;
};

} // namespace vx
