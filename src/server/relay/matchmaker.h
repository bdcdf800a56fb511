// Brings players together in rooms: ranked searches, private rooms with invitations, and duels.
#pragma once

#include "server/relay/room_referee.h"

namespace vx::relaying {

// Holds no rooms or players of its own: everything lasting lives in `relay_state`, and the
// router's callbacks are the way in.
class matchmaker {
public:
    matchmaker(relay_state& state, client_router& router, room_referee& judge);

private:
    // Ranked rooms are public from the start; the other two begin private and are closed to guest
    // accounts.
    enum class room_kind { ranked, invited, duel };

    void find_room(session& client, const room_model& request, room_kind kind);
    // Returns null when nothing fits. `except` keeps a room from being matched with itself.
    room* open_room(const room_model& wanted, bool duel, std::size_t seats_needed,
                    const room* except = nullptr);
    void seat_player(room& target, const session& client, int faction);
    void begin_loading_if_full(room& target);
    void challenge(room& duel);

    void invite(session& client, const std::string& room_id, const std::string& guest);
    void decline(const session& client, const room_model& record, std::string reason);
    void accept_invitation(session& client, const std::string& room_id, int faction);
    void make_public(session& client, const std::string& room_id);

    // Both are borrowed and must outlive the matchmaker.
    relay_state& state;
    room_referee& judge;
};

} // namespace vx::relaying
