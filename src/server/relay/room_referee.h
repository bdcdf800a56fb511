// Follows a room from the moment it is full: the ready handshake, the clock, players who leave or come
// back, the result, the history and the recording. It judges nothing of the battle itself.
#pragma once

#include "server/relay/relay_state.h"

namespace vx::relaying {

class room_referee {
public:
    room_referee(relay_state& state, client_router& router);

    void player_connected(session& client, bool searching);
    void player_disconnected(const std::string& account);
    // The player gives up whatever seat it has.
    void release(const std::string& account);
    // Acts on what has run out of time in every room but the running matches of the sockets other than the
    // lobby's, which each of those sockets' threads sweeps with `sweep_matches`.
    void sweep();
    // Acts on what has run out of time in the running matches of socket `lane`, other than the lobby's.
    // Unlike the rest, it may run on that socket's thread while others run theirs, holding only that lane of
    // the hub: it touches only those matches, their players' outboxes and what the other sockets only read.
    void sweep_matches(std::size_t lane);
    // Keeps the recordings of the matches that a shutdown cuts short.
    void end_all();

private:
    void poll(session& client, const std::string& room_id);
    void ready(session& client, const std::string& room_id);
    void start_if_ready(room& match);
    void take_result(session& client, const room_model& reported, const std::string& winner);
    void send_history(session& client);

    void vacate(place vacated);
    void abandon(room& match, seat& leaver);
    void end(room& match, const std::string& winner);
    bool confirmed(const room& match) const;
    bool is_needed(const room& match, const seat& at) const;
    bool has_departed(const seat& at) const;
    bool is_awaited(const room& match, const seat& at) const;
    void settle(room& match);
    void tell_back_end(room& match, bool even_if_unsettled);
    void tell_outcome(room& match, seat& at);
    void sweep(room& match);
    void record_presence(room& match, const seat& at, data_str_replay change);

    relay_state& state;
    // The running matches of each socket but the lobby's, for its thread's sweep. Changed only under the
    // whole hub, or by that socket's own sweep, when a match ends.
    std::vector<std::vector<room*>> lanes_matches;
};

} // namespace vx::relaying
