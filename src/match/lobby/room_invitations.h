// Inviting an ally into a room, and being invited into a room or to a duel.
#pragma once

#include "match/match_part.h"
#include "protocol/lobby.h"

namespace vx {

class room_invitations : public match_part {
public:
    explicit room_invitations(server_base& sv);

    // Takes the ally's account id. Opens a room for the selected mode first, if the player is in none.
    void send_invite_room(const std::string& ally);
    // An invitation waits for its answer, for at most 15 s; the search and mode buttons refuse meanwhile.
    bool send_invite() const { return real_time() < locked_until; }

    // Time to show an invitation card; rejecting one needs no message.
    event<const player_model& /*inviter*/, const room_model&> on_invite;
    // Once the server has seated the player, the search raises `on_mode_changed` and waits in that room.
    void send_accept_invite_room(const std::string& room_id);

    void stop_opening_room() { opening.stop(); }

private:
    routine send_invite_enum(std::string ally);
    void offer(const player_model& inviter, const room_model& room);
    void getinviteroominfo(const std::string& happened, const room_model& room);
    void chk_invite_happened(const room_model& room);

    routine_slot opening;
    double locked_until = 0;
};

} // namespace vx
