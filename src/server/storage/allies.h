// Alliances between accounts, and the requests that lead to them.
#pragma once

#include "server/storage/database.h"

namespace vx::storage {

// As many as the game's counter promises.
inline constexpr std::size_t max_allies = 20;

struct acquaintance {
    int uid = 0;
    std::string username;
    std::string displayname;
    int xp = 0;
    timestamp since = 0;
};

std::vector<acquaintance> allies_of(transaction& t, int uid);
std::vector<acquaintance> ally_requests_to(transaction& t, int uid);
bool are_allies(transaction& t, int uid, int other);

// Each gives false when there was nothing to change.
bool add_ally_request(transaction& t, int sender, int receiver, timestamp now);
bool remove_ally_request(transaction& t, int sender, int receiver);
bool remove_alliance(transaction& t, int uid, int other);

enum class acceptance { allied, no_request, list_full };
acceptance accept_ally_request(transaction& t, int sender, int receiver, timestamp now);

} // namespace vx::storage
