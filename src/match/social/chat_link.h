// Chat lines to and from the game server. The chats themselves keep the lines, and show one that the player
// has posted only when it comes back.
#pragma once

#include "match/match_part.h"
#include "protocol/lobby.h"

namespace vx {

class chat_link : public match_part {
public:
    explicit chat_link(server_base& sv);

    // False, with a message that says why, when chat is locked or the player is banned or a guest.
    bool may_chat();
    // A world or a battle line. False when it was refused, or there is no connection.
    bool SendGloabalChat(const strct_chat_msg& line);
    bool ReportGloabalChat(const strct_chat_msg& line);

    // Not raised during a battle. The server sends its last lines again on each return to the lobby.
    event<const strct_chat_msg&> on_world_line;
    // Of any room and for any addressee: the battle chat picks its own.
    event<const strct_chat_msg&> on_battle_line;
};

} // namespace vx
