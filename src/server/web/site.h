// The web back end: what its scripts work with, and the table that leads from a path to a script.
#pragma once

#include "protocol/lobby.h"
#include "protocol/server_address.h"
#include "server/storage/accounts.h"
#include "server/web/game_data.h"
#include "server/web/http.h"

namespace vx {
struct server_config;
}

namespace vx::web {

using storage::account;
using storage::timestamp;
using storage::transaction;

struct site {
    const server_config& config;
    storage::database& database;
    const game_data& game;
    const request_keys& keys;

    // Tell a player who is online, given the other player and their own account id.
    std::function<void(const pl_data_lite&, const std::string&)> on_ally_requested;
    std::function<void(const pl_data_lite&, const std::string&)> on_ally_accepted;

    reply answer(const request& asked) const;
    timestamp now() const;
    // What rated matches are timed by; the same but in a game's own server.
    timestamp match_time() const;
};

// What a player on a device banned from the game is told.
inline constexpr char banned_device_reason[] = "این دستگاه از بازی محروم شده است";

// Whether the caller's token was last brought from a device banned from the game, by the game's check at its
// start. The account script's entry names no device, so an account entered on a banned device is held back
// from that first check on.
bool token_on_banned_device(transaction& t, const request& asked);
// The account whose login token the request carries, unless it, or the device that it plays on, is banned.
std::optional<account> caller(transaction& t, const request& asked);
// The same, and only if it is also the account that the request names in `field`.
std::optional<account> caller_named(transaction& t, const request& asked, std::string_view field);

// Counts the request against what one network address may do in an hour. This machine itself has no limit.
bool address_may(transaction& t, const request& asked, std::string_view deed, int per_hour, timestamp now);
// Who asks, as the hourly limits count callers: an IPv6 caller by its /64, all of which one holder is given.
std::string requester_of(const request& asked);
// The network that the caller is in (`network_of`).
std::string requester_network_of(const request& asked);

pl_data_lite public_record(transaction& t, const account& player);
std::string date_text(timestamp time);

} // namespace vx::web
