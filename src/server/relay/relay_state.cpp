/*
 * Ties accounts to their live session and seat, so that the services can address a player by
 * account whether or not a connection is there. What a seat is owed waits in its outbox until its
 * player is online and able to take it.
 */
#include "server/relay/relay_state.h"

#include "protocol/server_messages.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace vx::relaying {
namespace {

// A hostile client must not be able to fill the log.
constexpr int refusals_logged = 10;

} // namespace

session* relay_state::online(const std::string& account) {
    const auto found = registered.find(account);
    return found == registered.end() ? nullptr : found->second;
}

bool relay_state::in_match(const std::string& account) {
    const place found = rooms.place_of(account);
    return found && !found.at->player.leftroom &&
           (found.in->stage == room_stage::loading || found.in->stage == room_stage::running);
}

void relay_state::alert(const session& to, std::string text) {
    send(to, to_client::alert{std::move(text)});
}

void relay_state::flush(room& in, seat& at) {
    const session* to = online(at.account());
    if (to && (at.in_battle || in.stage == room_stage::loading))
        at.pending.send_new(network, to->id, now);
}

std::uint16_t relay_state::battle_port_of_new_room() {
    // With sockets to spare, the lobby's keeps to the lobby, and answers searches at once however busy the
    // rest.
    if (ports.size() < 2)
        return 0;
    // Index 0, the lobby's, is skipped: with three ports, successive rooms get ports[1], ports[2],
    // ports[1].
    return ports[1 + rooms_made++ % (ports.size() - 1)];
}

std::size_t relay_state::lane_of(const room& match) const {
    const auto found = std::ranges::find(ports, match.settings.battle_port);
    // A port not in the list counts as lane 0.
    return found == ports.end() ? 0 : static_cast<std::size_t>(found - ports.begin());
}

int relay_state::next_delivery_number() {
    int taken = delivery_number.load();
    // Wraps from the largest int to 1, never to 0. A failed exchange reloads `taken`, so the sum
    // is redone on the fresh value.
    while (!delivery_number.compare_exchange_weak(taken, taken % std::numeric_limits<int>::max() + 1)) {
    }
    return taken % std::numeric_limits<int>::max() + 1;
}

void relay_state::refuse(session& from, std::string_view reason) {
    if (from.refusals == refusals_logged)
        return;
    ++from.refusals;
    spdlog::warn("game server: dropped a message of connection {}: {}", from.id, reason);
}

void relay_state::close(session& client, std::string_view reason) {
    if (client.stage == session_stage::closing)
        return;
    spdlog::info("game server: closing connection {}: {}", client.id, reason);
    client.stage = session_stage::closing;
    // Only queued, since callers still hold a reference to the session; the check above keeps an
    // id from being queued twice.
    closing.push_back(client.id);
}

} // namespace vx::relaying
