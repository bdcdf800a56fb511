// World chat with its recent lines and reports, and a room's text and voice chat.
#pragma once

#include "protocol/client_messages.h"
#include "server/relay/relay_state.h"

#include <unordered_map>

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

    // Whether the account may send one more line now, by `chat_lines_per_minute`.
    bool may_post(const std::string& account);

    relay_state& state;
    std::deque<world_line> recent; // oldest first
    // When each account's allowance of lines is whole again; those that are whole are forgotten now and then.
    std::unordered_map<std::string, date_time> lines_whole_at;
    std::size_t lines_since_sweep = 0;
};

} // namespace vx::relaying
