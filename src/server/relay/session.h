// One client's connection, and the account that it has proved to be.
#pragma once

#include "server/relay/directory.h"
#include "server/relay/rate_limiter.h"
#include "server/relay/transport.h"

namespace vx::relaying {

enum class session_stage { connected, proving, registered, closing };

struct session {
    connection_id id = 0;
    session_stage stage = session_stage::connected;
    date_time checked_at; // when it connected, or its account was last looked up
    // What its address was given before it could connect, to which its pass is bound (protocol/game_pass.h).
    std::uint32_t cookie = 0;
    account_profile profile;
    std::string sign_in; // which sign-in of the account proved it
    // A client does not wait for the answer to its registration, so its next messages wait here.
    std::vector<bytes> backlog;
    rate_limiter limiter;
    int refusals = 0;

    const std::string& account() const { return profile.player.username; }
};

} // namespace vx::relaying
