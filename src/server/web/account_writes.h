// What each account may write in a minute, counted in this process: a flood of one account's writes takes
// the database from every other player, while a game at its ordinary pace writes a few times a minute.
#pragma once

#include "server/storage/database.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace vx::web {

class account_writes {
public:
    // Counts one write by the account, when it has not used up `per_minute` (0 is no limit): as many at once,
    // and then one each 60 / `per_minute` seconds.
    bool allow(const std::string& account, storage::timestamp now, int per_minute);

private:
    std::mutex guard;
    // When each account's allowance is whole again, in milliseconds.
    std::unordered_map<std::string, std::int64_t> whole_at;
    std::size_t counted_since_sweep = 0;
};

} // namespace vx::web
