// The game server without its socket and threads: connection events and the time go in, packets come out.
// It lets a client in once its login token is proved, and hands its messages to the services.
#pragma once

#include "server/relay/ally_service.h"
#include "server/relay/chat_service.h"
#include "server/relay/match_relay.h"
#include "server/relay/matchmaker.h"
#include "server/relay/settings_service.h"

#include <deque>

namespace vx::relaying {

class relay_hub {
public:
    // `ports` are the server's sockets, the lobby's first, when it has more than one.
    relay_hub(relay_options options, transport& network, directory& accounts, errand_queue& errands,
              date_time now, std::vector<std::uint16_t> ports = {});
    relay_hub(const relay_hub&) = delete;

    // `cookie` is what the connection's CONNECT carried: what its address was given when it knocked.
    void connected(connection_id id, std::uint32_t cookie = 0);
    void received(connection_id id, byte_view packet);
    // Passes a message of a running match on to its players, and gives true, when the sender is already
    // playing that match and both are served by one socket; else it leaves the packet for `received`. Unlike
    // the rest, this may run on several sockets' threads at once, each holding only its own lane of the hub:
    // it touches only its sender, its match, and what the others only read.
    bool pass_on(connection_id id, byte_view packet);
    void disconnected(connection_id id);
    // Closes the connection for a newcomer to a full server, and gives true, unless it holds a place in a
    // room.
    bool give_up_place(connection_id id);
    // Whether the connection has proved its account; false for one the hub does not know.
    bool registered(connection_id id) const;
    // Moves the clock, takes in the replies of errands, and acts on what has run out of time, but for the
    // running matches of the sockets other than the lobby's.
    void advance(date_time now);
    // Acts on what has run out of time in the running matches of socket `lane`. Like `pass_on`, it may run on
    // several sockets' threads at once, each holding only its own lane.
    void advance_lane(std::size_t lane);
    void shut_down() { judge.end_all(); }

    const game_rules& rules() const { return state.rules; }
    ally_service& allies() { return ally_desk; }

private:
    void tell_room_left(const session& client);
    void begin_registration(session& client, byte_view packet);
    void complete_registration(session& client, const admission& admitted,
                               const to_server::register_& request);
    void handle(session& client, byte_view packet);
    void sweep_sessions();
    void check_later(const session& client);
    void check_account_again(session& client);
    void end_closing_sessions();

    relay_state state;
    client_router router;
    settings_service settings{state, router};
    room_referee judge{state, router};
    matchmaker rooms{state, router, judge};
    match_relay relay{state, router};
    chat_service chat{state, router};
    ally_service ally_desk{state, router};
    date_time swept_at;
    date_time settings_read_at;
    // When each socket's thread last swept its matches; each is touched only by its own thread.
    std::vector<date_time> lanes_swept_at;
    // The sessions in the order of their `checked_at`, which only grows, so that a sweep looks at those that
    // are due, not at every connection. An entry whose session has been checked since is passed over.
    std::deque<std::pair<date_time, connection_id>> checks;
};

} // namespace vx::relaying
