/*
 * Reads and writes what an account owns, with one row for each counter, crate, stock grant and
 * claim, found by the account's uid. Crates are told apart by slot and grants by serial. Both
 * numbers are chosen when the row is added and are not returned, so a caller learns them by
 * reading the rows back before it changes one.
 */
#include "server/storage/belongings.h"

namespace vx::storage {

// A counter that was never set is absent from the map rather than zero.
counters counters_of(transaction& t, int uid) {
    counters found;
    for (auto& [name, value] :
         t.rows<std::string, int>("select name, value from counters where uid = ?", uid))
        found.emplace(std::move(name), value);
    return found;
}

// Writes the total itself, not a difference, so a caller that adds must read the old value in the
// same transaction.
void set_counter(transaction& t, int uid, std::string_view name, int value) {
    t.execute(
        "insert into counters values (?, ?, ?) on conflict (uid, name) do update set value = excluded.value",
        uid, name, value);
}

std::vector<crate> crates_of(transaction& t, int uid) {
    return t.records<crate, int, crate_status, int, timestamp, timestamp>(
        "select slot, status, size, created_at, opens_at from crates where uid = ? order by slot", uid);
}

bool add_crate(transaction& t, int uid, int size, timestamp now) {
    // Takes the lowest free slot: with 1 and 3 taken, the insert for 1 conflicts and changes
    // nothing, and the one for 2 succeeds.
    for (int slot = 1; slot <= crate_slots; ++slot)
        if (t.execute("insert into crates values (?, ?, ?, ?, ?, 0) on conflict do nothing", uid, slot,
                      crate_status::closed, size, now) > 0)
            return true;
    return false;
}

void start_crate(transaction& t, int uid, int slot, timestamp opens_at) {
    t.execute("update crates set status = ?, opens_at = ? where uid = ? and slot = ?", crate_status::opening,
              opens_at, uid, slot);
}

void remove_crate(transaction& t, int uid, int slot) {
    t.execute("delete from crates where uid = ? and slot = ?", uid, slot);
}

std::vector<stock_grant> stock_grants_of(transaction& t, int uid) {
    return t.records<stock_grant, int, std::string, int, int, int>(
        "select serial, pool, items, most, most_ground from stock_grants where uid = ? order by serial", uid);
}

void add_stock_grant(transaction& t, int uid, const stock_grant& grant) {
    // The first grant gets 1, and after 1 and 3 comes 4. The serial inside `grant` is ignored.
    const int serial =
        t.value<int>("select max(serial) from stock_grants where uid = ?", uid).value_or(0) + 1;
    t.execute("insert into stock_grants values (?, ?, ?, ?, ?, ?)", uid, serial, grant.pool, grant.items,
              grant.most, grant.most_ground);
}

void save_stock_grants(transaction& t, int uid, const std::vector<stock_grant>& grants) {
    // Only `items` is written back, and a grant missing from the list stays as it was.
    for (const stock_grant& grant : grants) {
        if (grant.items > 0)
            t.execute("update stock_grants set items = ? where uid = ? and serial = ?", grant.items, uid,
                      grant.serial);
        else
            t.execute("delete from stock_grants where uid = ? and serial = ?", uid, grant.serial);
    }
}

std::vector<std::string> claims_of(transaction& t, int uid, int season) {
    return t.column<std::string>("select item_key from claims where uid = ? and season = ? order by item_key",
                                 uid, season);
}

bool add_claim(transaction& t, int uid, int season, std::string_view item_key) {
    return t.execute("insert into claims values (?, ?, ?) on conflict do nothing", uid, season, item_key) > 0;
}

} // namespace vx::storage
