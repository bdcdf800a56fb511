// How an online match ends between the game and the game server: the report of the winner, players who leave,
// results that the server knows first, and the player's match history.
#pragma once

#include "match/match_part.h"
#include "protocol/lobby.h"

namespace vx {

struct verdict;

class match_results : public match_part {
public:
    explicit match_results(server_base& sv);

    // The match history, in the order of arrival. It only grows.
    std::vector<room_model> listmatch;
    // Asks for it; nothing for a guest.
    void send_reqmatch_result();
    // Its last entry has arrived: time to show the list.
    event<> on_history;

    // Tells the server that the local player leaves the running match.
    void send_leftmatch();

    // Called by the coordinator when a match has ended: the winning team goes to the game server.
    void report(const verdict& result);
    // After the result is shown: an online match lost otherwise than in play, or never played, leaves the
    // game server.
    void leave_after(const verdict& result);
    bool sending_match_result() const { return sending.running(); }

private:
    routine send_match_result(room_model played, std::string winnerteam, std::string reason);
    void leftroomresult(const std::string& username, int number);
    // Waits for the connection, so that the server hears the acknowledgement.
    routine player_left_game(std::string username, int number);
    void game_ended_without_warning(const std::string& winner, bool away);
    bool chk_enemy_left() const;

    routine_slot sending;
};

} // namespace vx
