// What the game server needs to know of accounts, and what it hands over to be kept.
#pragma once

#include "protocol/lobby.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct account_profile {
    pl_data_lite player; // username is the account id; conn_id and is_online are filled by the game server
    int clan_picture = 0;
    bool is_guest = false;
    bool is_admin = false;
    bool chat_banned = false;
    bool voice_banned = false;
};

struct admission {
    account_profile profile;
    std::string sign_in; // which of the account's sign-ins it was; not a secret
};

// The game server calls this from one background thread, so a call may block on a database.
// A call that fails may throw: the failure is logged and that one request goes unanswered.
class directory {
public:
    virtual ~directory() = default;

    // Nothing unless one of the account's sign-ins made the pass (protocol/game_pass.h) for the connection
    // that brings it, admitted with `cookie`, and nobody has shown it before; nothing either when the
    // account, or the device that it signed in on, is banned from the game, and then `banned` is set.
    virtual std::optional<admission> authenticate(std::string_view account, std::string_view pass,
                                                  std::uint32_t cookie, bool* banned = nullptr) = 0;
    // The profile again, for as long as that sign-in lasts and no ban has come.
    virtual std::optional<account_profile> recheck(std::string_view account, std::string_view sign_in) = 0;

    virtual std::vector<std::string> allies_of(std::string_view account) = 0;
    // The players who have asked this account for an alliance.
    virtual std::vector<pl_data_lite> ally_requests_to(std::string_view account) = 0;
    // False when there was no such request.
    virtual bool accept_ally(std::string_view account, std::string_view requester) = 0;
    virtual void reject_ally(std::string_view account, std::string_view requester) = 0;
    virtual void remove_ally(std::string_view account, std::string_view ally) = 0;

    // What the game server saw of a match, which the back end books in place of its players' word: the
    // players and their teams when it begins, and when it ends, its `winner` (empty for none) and who had
    // `leftroom`, and how long before the call it ended. Called once each for every room whose match began.
    virtual void match_began(const room_model& match) = 0;
    virtual void match_ended(const room_model& match, std::chrono::seconds ago = {}) = 0;

    // Keeps a finished match in the history of each of its players (by username); called once for a room.
    // protocol/json.h turns the record into text and back.
    virtual void save_match(const room_model& match) = 0;
    // Newest first.
    virtual std::vector<room_model> recent_matches(std::string_view account, int limit) = 0;

    // The line is the server's own copy, so its sender and text can be trusted.
    virtual void report_chat(std::string_view reporter, const strct_chat_msg& line) = 0;

    // The settings file as the web host serves it. Asked for at the start and then now and again.
    virtual std::string settings_json() = 0;
};

} // namespace vx
