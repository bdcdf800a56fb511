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

std::vector<std::string> claims_of(transaction& t, int uid, int season);
// False when the item was claimed before.
bool add_claim(transaction& t, int uid, int season, std::string_view item_key);

} // namespace vx::storage
