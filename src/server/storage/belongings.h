// What an account has gathered: its named counters (statistics and stocks), crates and battle-pass claims.
#pragma once

#include "protocol/web_api.h"
#include "server/storage/database.h"

#include <map>

namespace vx::storage {

using counters = std::map<std::string, int, std::less<>>;

counters counters_of(transaction& t, int uid);
void set_counter(transaction& t, int uid, std::string_view name, int value);

struct crate {
    int slot = 0; // from 1
    crate_status status = crate_status::closed;
    int size = 0; // 0 small, 1 medium, 2 large
    timestamp created_at = 0;
    timestamp opens_at = 0;
};

std::vector<crate> crates_of(transaction& t, int uid);
// False when every slot is taken.
bool add_crate(transaction& t, int uid, int size, timestamp now);
void start_crate(transaction& t, int uid, int slot, timestamp opens_at);
void remove_crate(transaction& t, int uid, int slot);

// Stock that the back end gave and the game has yet to count: so many stocks of a pool may each rise by at
// most `most`, or `most_ground` for a ground missile.
struct stock_grant {
    int serial = 0;
    std::string pool;
    int items = 0;
    int most = 0;
    int most_ground = 0;
};

std::vector<stock_grant> stock_grants_of(transaction& t, int uid);
void add_stock_grant(transaction& t, int uid, const stock_grant& grant);
// Keeps what is left of each; one with no items left goes.
void save_stock_grants(transaction& t, int uid, const std::vector<stock_grant>& grants);

std::vector<std::string> claims_of(transaction& t, int uid, int season);
// False when the item was claimed before.
bool add_claim(transaction& t, int uid, int season, std::string_view item_key);

} // namespace vx::storage
