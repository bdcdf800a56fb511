// Passes the messages of a running match on to its players, the sender included. It checks that each
// comes from a player of that room and speaks for nobody else, numbers the commands, and records them.
#pragma once

#include "server/relay/relay_state.h"

namespace vx::relaying {

class match_relay {
public:
    match_relay(relay_state& state, client_router& router);

private:
    // Whether the sender may send this body. It may correct the body, and narrow the audience to a team.
    template <class Body>
    using rule = bool (*)(place sender, Body& body, std::string& team);

    template <class In, class Out>
    void relay(client_router& router, rule<decltype(In::body)> allowed,
               std::optional<data_str_replay> recorded = {});
    void deliver(room& match, const std::string& team, const bytes& packet, send_mode mode, int number);

    place fighting(session& client, const std::string& room_id);
    void request_money(session& client, const std::string& room_id, const strct_money& request);

    relay_state& state;
};

} // namespace vx::relaying
