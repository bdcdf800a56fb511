// Rooms without the game server: the tutorial's, and those in which computer players stand in when a ranked
// search finds nobody. The latter fill up as a real lobby would.
#pragma once

#include <vector>

#include "core/content/computer_identities.h"
#include "core/match_state.h"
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
    void start_mode_offline1v1();
    void start_mode_offline2v2();
    void set_ai_learn();
    // Stops the countdowns and the seats still to be filled.
    void stop();

    // The lobby's own waits, for a room that the player sits in: long enough for anyone to come, after
    // which computer players take the empty seats. Each replaces the one that runs.
    void chk_and_run_court_loby();
    void chk_and_run_court_offlineloby();

    // Writes the local player into seat nm of a ranked room.
    void setdata_player_offline(int nm);
    // Ends the countdown at its next second.
    bool skip_to_offline = false;
    // The ally's seat of a two against two is taken. A search clears it at its start.
    bool set_player_friend_ai = false;
    // The identities that this search has shown; a search empties it as it begins, and the tutorial too.
    std::vector<strct_ai_player> tmp_selected_player;

private:
    void open_room(int size);
    routine staged_1v1();
    // The lobby's wait is longer than a search's and draws the lobby only as it begins.
    routine staged_2v2(bool lobby_wait = false);
    routine start_mode_offline2v2_enum();
    routine wait_time_to_offline_mode();
    routine wait_time_to_offline_mode2v2();
    // Fills one empty seat after `delay` seconds.
    routine set_ai_player(gamemode mode, int delay, int pl_index);
    // Returns the identity itself, not its place in the list: it may come from the built-in list.
    strct_ai_player find_ai_player();
    int choose_rndom_index1v1();
    int choose_rndom_index2v2();

    std::vector<routine_handle> court_pl_ai;
    routine_slot court_wait_loby;
    routine_slot mode2v2offlinecourt;
};

} // namespace vx
