#include "server/web/account_writes.h"

#include <algorithm>

namespace vx::web {
namespace {

constexpr std::int64_t minute_ms = 60'000;
// Accounts whose allowance is whole again are forgotten now and then, so that the table holds only those
// that wrote in the last minute.
constexpr std::size_t sweep_every = 4096;

} // namespace

bool account_writes::allow(const std::string& account, storage::timestamp now, int per_minute) {
    if (per_minute <= 0)
        return true;
    const std::int64_t now_ms = now * 1000, cost = minute_ms / per_minute;
    const std::lock_guard lock(guard);
    if (++counted_since_sweep >= sweep_every) {
        counted_since_sweep = 0;
        std::erase_if(whole_at, [&](const auto& entry) { return entry.second <= now_ms; });
    }
    std::int64_t& whole = whole_at[account];
    const std::int64_t next = std::max(whole, now_ms) + cost;
    if (next - now_ms > minute_ms)
        return false;
    whole = next;
    return true;
}

} // namespace vx::web
