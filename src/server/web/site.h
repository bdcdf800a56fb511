// The web back end: what its scripts work with, and the table that leads from a path to a script.
#pragma once

#include "protocol/lobby.h"
#include "protocol/server_address.h"
#include "server/storage/accounts.h"
#include "server/web/account_writes.h"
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
    // What each account has written in the last minute.
    std::shared_ptr<account_writes> writes = std::make_shared<account_writes>();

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

// What a request that writes is answered when its sign-in's account has written as much as it may in a minute
// (`web.writes_per_account_minute`): the game repeats a result or an upload until it is taken, and shows any
// other refusal as the server's. Nothing when the request carries no sign-in, or one that is no account's.
inline reply too_many_writes() {
    return {.status = 503, .body = "not yet"};
}
// Counts a request that writes against its sign-in's account; gives the refusal once the account has used up
// its minute's writes. Asks the database only to read, so that a flood of refused writes holds up no writer.
std::optional<reply> write_refused(const site& at, const request& asked);

// Counts the request against what one network address may do in an hour. This machine itself has no limit.
bool address_may(transaction& t, const request& asked, std::string_view deed, int per_hour, timestamp now);
// Who asks, as the hourly limits count callers: an IPv6 caller by its /64, all of which one holder is given.
std::string requester_of(const request& asked);
// The network that the caller is in (`network_of`).
std::string requester_network_of(const request& asked);

pl_data_lite public_record(transaction& t, const account& player);
std::string date_text(timestamp time);

} // namespace vx::web
