// World chat with its recent lines and reports, and a room's text and voice chat.
#pragma once

#include "protocol/client_messages.h"
#include "server/relay/relay_state.h"

namespace vx::relaying {

class chat_service {
public:
    chat_service(relay_state& state, client_router& router);

    void send_recent_lines(const session& client);

private:
    struct world_line {
        strct_chat_msg line;
        std::set<std::string> reporters;
    };

    void post(session& client, const strct_chat_msg& typed);
    void post_to_world(const strct_chat_msg& line);
    void post_to_room(session& client, strct_chat_msg line, const strct_chat_msg& typed);
    void report(session& client, const strct_chat_msg& quoted);
    void speak(session& client, to_server::voice& message);

    relay_state& state;
    std::deque<world_line> recent; // oldest first
};

} // namespace vx::relaying
