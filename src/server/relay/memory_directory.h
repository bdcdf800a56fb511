// A directory held in memory, for running the game server without a database in tests and measurements.
// It has no lock: while a relay_server uses it, leave it alone.
#pragma once

#include "server/relay/directory.h"

#include <map>
#include <set>

namespace vx {

class memory_directory : public directory {
public:
    account_profile& add(const std::string& account, const std::string& token);

    std::optional<admission> authenticate(std::string_view account, std::string_view pass,
                                          std::uint32_t cookie, bool* banned = nullptr) override;
    std::optional<account_profile> recheck(std::string_view account, std::string_view sign_in) override;
    std::vector<std::string> allies_of(std::string_view account) override;
    std::vector<pl_data_lite> ally_requests_to(std::string_view account) override;
    bool accept_ally(std::string_view account, std::string_view requester) override;
    void reject_ally(std::string_view account, std::string_view requester) override;
    void remove_ally(std::string_view account, std::string_view ally) override;
    void match_began(const room_model& match) override { began.push_back(match); }
    void match_ended(const room_model& match, std::chrono::seconds = {}) override { ended.push_back(match); }
    void save_match(const room_model& match) override { matches.push_back(match); }
    std::vector<room_model> recent_matches(std::string_view account, int limit) override;
    void report_chat(std::string_view reporter, const strct_chat_msg& line) override;
    std::string settings_json() override { return settings; }

    using pair = std::pair<std::string, std::string>;
    std::map<std::string, account_profile> profiles;
    std::map<std::string, std::string> tokens; // login tokens, by account
    std::set<std::string, std::less<>> barred; // accounts banned from the game
    std::map<std::string, std::int64_t, std::less<>> last_pass;
    std::set<pair> alliances; // each once, in either order
    std::set<pair> requests;  // from, to
    std::vector<room_model> began, ended, matches;
    std::vector<std::pair<std::string, strct_chat_msg>> reports;
    std::string settings = "{}";
};

} // namespace vx
