/*
 * Keeps clans in a table of their own, while membership lives in the accounts' `clan_uid`.
 * Creating and removing a clan therefore change both tables, within the caller's transaction, so
 * that no account is left naming a clan that is gone. create_clan does not check the name, which
 * clan_name_taken does separately.
 */
#include "server/storage/clans.h"

#include "server/storage/secrets.h"

namespace vx::storage {

std::optional<clan> clan_by_uid(transaction& t, std::string_view clan_uid) {
    return first(t.records<clan, std::string, std::string, int, std::string, int, int, int, int, timestamp>(
        "select clan_uid, displayname, owner, details, pic, bg_pic, win, loose, created_at from clans "
        "where clan_uid = ?",
        clan_uid));
}

bool clan_name_taken(transaction& t, std::string_view displayname) {
    return t.exists("select 1 from clans where displayname = ?", displayname);
}

clan create_clan(transaction& t, const std::string& displayname, int owner, timestamp now) {
    std::string clan_uid;
    // Draws again while a clan already bears the id, so that the insert meets no duplicate.
    do
        clan_uid = random_text(6, alphabet::legible);
    while (clan_by_uid(t, clan_uid));
    t.execute("insert into clans values (?, ?, ?, '', 1, 1, 0, 0, ?)", clan_uid, displayname, owner, now);
    t.execute("update accounts set clan_uid = ? where uid = ?", clan_uid, owner);
    return *clan_by_uid(t, clan_uid);
}

// The owner and the time of creation are not written, so changes to them in `c` are lost.
void save_clan(transaction& t, const clan& c) {
    t.execute("update clans set displayname = ?, details = ?, pic = ?, bg_pic = ?, win = ?, loose = ? "
              "where clan_uid = ?",
              c.displayname, c.details, c.pic, c.bg_pic, c.win, c.loose, c.clan_uid);
}

void remove_clan(transaction& t, std::string_view clan_uid) {
    t.execute("update accounts set clan_uid = '' where clan_uid = ?", clan_uid);
    t.execute("delete from clans where clan_uid = ?", clan_uid);
}

} // namespace vx::storage
