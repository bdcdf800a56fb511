// Tells players which of their allies are online, and lists and answers alliance requests.
#pragma once

#include "server/relay/relay_state.h"

namespace vx::relaying {

class ally_service {
public:
    ally_service(relay_state& state, client_router& router);

    // News for the other player, if online.
    void requested(pl_data_lite by, const std::string& to);
    void accepted(pl_data_lite by, const std::string& requester);

private:
    void send_online_allies(session& client);
    void send_requests(session& client);
    void send_has_requests(session& client);
    void accept(session& client, const std::string& requester);
    // Calls a directory operation on (the client's account, other), which has no answer.
    void change(session& client, void (directory::*operation)(std::string_view, std::string_view),
                const std::string& other);

    relay_state& state;
};

} // namespace vx::relaying
