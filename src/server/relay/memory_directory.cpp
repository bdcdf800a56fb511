/*
 * Answers the directory's questions from plain maps, sets and vectors. `add` creates an account
 * with its token, which `authenticate` uses to check a pass and `recheck` compares with an earlier
 * sign-in. Requests are directed pairs that `accept_ally` turns into alliances, which count in
 * both directions.
 */
#include "server/relay/memory_directory.h"

#include "protocol/game_pass.h"

#include <algorithm>

namespace vx {

// Adding an account again replaces its token and resets its profile, but its last pass counter
// stays. The reference points into a map, so later additions leave it valid.
account_profile& memory_directory::add(const std::string& account, const std::string& token) {
    tokens[account] = token;
    return profiles[account] = {.player = {.username = account, .name = account}};
}

std::optional<admission> memory_directory::authenticate(std::string_view account, std::string_view pass,
                                                        std::uint32_t cookie, bool* banned) {
    const auto found = tokens.find(std::string(account));
    if (found == tokens.end())
        return std::nullopt;
    const auto counter = game_pass_counter(game_key_of(found->second), account, pass, cookie);
    // An account seen for the first time starts at 0, so its first counter must be at least 1.
    std::int64_t& last = last_pass[found->first];
    // Counters must rise strictly, which makes each pass good for one use: after 5, another 5 is
    // refused and 6 is taken.
    if (!counter || *counter <= last)
        return std::nullopt;
    // Stored ahead of the ban check, so a banned player's pass is used up as well.
    last = *counter;
    if (barred.contains(account)) {
        if (banned)
            *banned = true;
        return std::nullopt;
    }
    return admission{profiles.at(found->first), found->second};
}

std::optional<account_profile> memory_directory::recheck(std::string_view account, std::string_view sign_in) {
    const auto found = tokens.find(std::string(account));
    if (found == tokens.end() || found->second != sign_in)
        return std::nullopt;
    return profiles.at(found->first);
}

std::vector<std::string> memory_directory::allies_of(std::string_view account) {
    std::vector<std::string> allies;
    for (const auto& [one, other] : alliances)
        if (one == account || other == account)
            allies.push_back(one == account ? other : one);
    return allies;
}

std::vector<pl_data_lite> memory_directory::ally_requests_to(std::string_view account) {
    std::vector<pl_data_lite> requesters;
    // A requester without a profile makes `at` throw, so add both accounts before placing a
    // request.
    for (const auto& [from, to] : requests)
        if (to == account)
            requesters.push_back(profiles.at(from).player);
    return requesters;
}

bool memory_directory::accept_ally(std::string_view account, std::string_view requester) {
    // The request itself is the permission: without one nothing is erased, no alliance is made and
    // the result is false.
    const bool was_asked = requests.erase(pair(requester, account)) > 0;
    if (was_asked)
        alliances.emplace(requester, account);
    return was_asked;
}

void memory_directory::reject_ally(std::string_view account, std::string_view requester) {
    requests.erase(pair(requester, account));
}

void memory_directory::remove_ally(std::string_view account, std::string_view ally) {
    // The pair may be stored in either order, so both are erased.
    alliances.erase(pair(account, ally));
    alliances.erase(pair(ally, account));
}

std::vector<room_model> memory_directory::recent_matches(std::string_view account, int limit) {
    std::vector<room_model> played;
    // Walks backwards for the latest saved first. A limit of 0 or less gives an empty list.
    for (auto match = matches.rbegin(); match != matches.rend() && std::ssize(played) < limit; ++match)
        if (std::ranges::find(match->players, account, &player_model::username) != match->players.end())
            played.push_back(*match);
    return played;
}

void memory_directory::report_chat(std::string_view reporter, const strct_chat_msg& line) {
    reports.emplace_back(reporter, line);
}

} // namespace vx
