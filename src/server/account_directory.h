// Answers the game server's questions about accounts from the database.
#pragma once

#include "server/relay/directory.h"

namespace vx {

namespace storage {
class database;
}
struct server_config;

// Keeps references to the config and the database, so both must outlive it. The settings text is
// its own.
class account_directory : public directory {
public:
    account_directory(const server_config& config, storage::database& database, std::string settings)
        : config(config), database(database), settings(std::move(settings)) {}

    std::optional<admission> authenticate(std::string_view account, std::string_view pass,
                                          std::uint32_t cookie, bool* banned = nullptr) override;
    // Returns the profile as it stands now, not as it stood at the sign-in, or nothing when the
    // sign-in no longer counts.
    std::optional<account_profile> recheck(std::string_view account, std::string_view sign_in) override;
    std::vector<std::string> allies_of(std::string_view account) override;
    std::vector<pl_data_lite> ally_requests_to(std::string_view account) override;
    bool accept_ally(std::string_view account, std::string_view requester) override;
    void reject_ally(std::string_view account, std::string_view requester) override;
    void remove_ally(std::string_view account, std::string_view ally) override;
    void match_began(const room_model& match) override;
    // Here ago says how long before the call the match ended; left out, it ended just now.
    void match_ended(const room_model& match, std::chrono::seconds ago = {}) override;
    void save_match(const room_model& match) override;
    std::vector<room_model> recent_matches(std::string_view account, int limit) override;
    void report_chat(std::string_view reporter, const strct_chat_msg& line) override;
    // The text is fixed at construction, so a change of settings needs a new directory object.
    std::string settings_json() override { return settings; }

private:
    const server_config& config;
    storage::database& database;
    const std::string settings;
};

} // namespace vx
