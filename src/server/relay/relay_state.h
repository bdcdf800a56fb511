// What the game server's services share: connections, rooms, the clock, and the ways out.
#pragma once

#include "protocol/message_router.h"
#include "server/relay/errand_queue.h"
#include "server/relay/game_rules.h"
#include "server/relay/relay_options.h"
#include "server/relay/room_table.h"
#include "server/relay/session.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace vx::relaying {

using client_router = message_router<session&>;

inline constexpr const char* guest_refusal = "در حالت مهمان امکان پذیر نیست";

struct relay_state {
    const relay_options options;
    transport& network;
    directory& accounts; // only for use inside errands
    errand_queue& errands;
    date_time now;
    game_rules rules;
    room_table rooms;
    std::unordered_map<connection_id, session> sessions;
    std::unordered_map<std::string, session*> registered; // by account
    std::vector<connection_id> closing;
    // The server's sockets, each served by a thread of its own; the first is the lobby's. With more than one,
    // matches are spread over the others, and a game plays on the port that its room names.
    std::vector<std::uint16_t> ports;
    std::size_t rooms_made = 0;

    session* online(const std::string& account);
    // The player is loading or fighting a match, and so has no menu.
    bool in_match(const std::string& account);

    void send(const session& to, const auto& message) { network.send(to.id, encode(message), message.mode); }
    void send(const std::string& account, const auto& message) {
        if (const session* to = online(account))
            send(*to, message);
    }
    void alert(const session& to, std::string text);

    // Sends the seat's outbox, as far as its player can take it now.
    void flush(room& in, seat& at);
    // 0 keeps the players on the lobby's port.
    std::uint16_t battle_port_of_new_room();
    // Which socket serves a connection, and which serves a room's match: the first is the lobby's.
    std::size_t lane_of(connection_id connection) const {
        return connection % std::max<std::size_t>(ports.size(), 1);
    }
    std::size_t lane_of(const room& match) const;
    // Games remember the numbers they have handled from match to match, so none is used twice. Any thread may
    // take one.
    int next_delivery_number();

    // Notes why a message was dropped. The reason must not quote the message.
    void refuse(session& from, std::string_view reason);
    // The session ends once the message in hand has been dealt with.
    void close(session& client, std::string_view reason);

    // Runs query(directory&) in the background, then reply(session&, result) if the client is still there.
    void ask(session& client, auto query, auto reply) {
        const bool taken = errands.ask([this, id = client.id, query, reply]() -> errand_queue::reply {
            return [this, id, reply, result = query(accounts)] {
                const auto found = sessions.find(id);
                if (found != sessions.end() && found->second.stage != session_stage::closing)
                    reply(found->second, result);
            };
        });
        if (!taken)
            refuse(client, "the server is too busy");
    }

    // A random start keeps a restarted server clear of the numbers that running games have seen.
    std::atomic<int> delivery_number = static_cast<int>(std::random_device{}() >> 2);
};

} // namespace vx::relaying
