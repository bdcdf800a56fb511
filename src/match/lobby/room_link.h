// The player's seat in a room of the game server: asking for one, following its record, and leaving it.
#pragma once

#include <optional>

#include "match/match_part.h"
#include "protocol/lobby.h"

namespace vx {

class room_link : public match_part {
public:
    explicit room_link(server_base& sv);

    std::string roomid;
    bool connected_to_room = false;
    bool iamready_in_room = false;

    void find_room(int maxpl);
    void find_room_fr(int maxpl, bool isfriendly);
    void find_duel(int maxpl);
    // For a seat that an accepted invitation gave.
    void enter(const std::string& room_id);
    void get_room_info();
    void send_iamready();
    // Gives up the seat, and any that is still on its way. The room id stays.
    void leaveroom(bool logged = true);
    // After a match: lets its result go out, gives up the seat, and connects to the lobby anew.
    void dest_sv();

    // The player as the store knows it.
    player_model local_player() const;
    // Whether the game can show and play a record that came from outside.
    bool is_sound(const room_model& record) const;

private:
    room_model request(int maxpl, bool is_private, bool is_friendly);
    void getedroom(const std::string& room_id);
    void getedroominfo(std::optional<room_model> record);
    routine leave_server(std::string left_room);

    bool wants_room = false;
    std::string last_left;
    routine_slot leaving;
};

} // namespace vx
