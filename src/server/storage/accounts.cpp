/*
 * Reads and writes the accounts and their reserved names, within a transaction that the caller
 * provides. The lookups share one column list and one row conversion, and differ only in their
 * conditions. An account is inserted with a few columns and read back whole; later changes go
 * through a save of the full record. Device ids are stored and compared only as hashes, and
 * `hash_plain_devices` converts the rows that still hold a plain one.
 */
#include "server/storage/accounts.h"

#include "server/storage/secrets.h"

#include <cctype>

// The columns in the order of the record's fields. A macro, since a statement has to be one literal.
#define SELECT_ACCOUNTS                                                                                      \
    "select uid, username, invite_code, displayname, device, email, phone, invited_by, clan_uid, "           \
    "nm_country, "                                                                                           \
    "xp, season_xp, wincount, loosecount, playtime, match_id, match_state, match_bonus, ban, chat_ban, "     \
    "voice_ban, ban_reason, is_admin, last_online from accounts "

namespace vx::storage {
namespace {

template <class Parameter>
std::vector<account> select_accounts(transaction& t, sql query, const Parameter& parameter) {
    using text = std::string;
    // The types match the columns of `SELECT_ACCOUNTS` by position, so a new column needs its
    // place in the macro, in this list and in the record alike. Swapping two neighbours of one
    // type, such as `wincount` and `loosecount`, would compile and mix up their values.
    return t.records<account, int, text, text, text, text, text, text, int, text, int, int, int, int, int,
                     int, text, match_state, int, bool, bool, bool, text, bool, timestamp>(query, parameter);
}

} // namespace

bool account::was_made_on(std::string_view device) const {
    // An empty device id matches no account, not even one that was made with an empty id.
    return !device.empty() && same_secret(device_hash, hash_of(device));
}

account create_account(transaction& t, const std::string& displayname, const std::string& device,
                       timestamp now) {
    std::string username, invite_code;
    // Both are drawn again when either is taken. A username is "p" and 11 digits, 12 characters in
    // all.
    do {
        username = "p" + random_text(11, alphabet::digits);
        invite_code = random_text(7, alphabet::legible);
    } while (account_by_username(t, username) || account_by_invite_code(t, invite_code));

    // In an empty table the maximum is null, so the first account gets uid 1.
    const int uid = t.value<int>("select max(uid) from accounts").value_or(0) + 1;
    t.execute(
        "insert into accounts (uid, username, invite_code, displayname, device, created_at, last_online) "
        "values (?, ?, ?, ?, ?, ?, ?)",
        uid, username, invite_code, displayname, hash_of(device), now, now);
    // Read back so that the columns left out of the insert carry the database's own values. The
    // row was just inserted in this transaction, so there is one to dereference.
    return *account_by_uid(t, uid);
}

// Writes every column listed, changed or not, so the record should be read in the same
// transaction: an older copy would put back its old `xp` over whatever was gained since. The
// username, invite code and device are not written, and changes to them in the record are lost.
void save_account(transaction& t, const account& a) {
    t.execute(
        "update accounts set displayname = ?, email = ?, phone = ?, invited_by = ?, clan_uid = ?, "
        "nm_country = ?, xp = ?, season_xp = ?, wincount = ?, loosecount = ?, playtime = ?, match_id = ?, "
        "match_state = ?, match_bonus = ?, ban = ?, chat_ban = ?, voice_ban = ?, ban_reason = ?, "
        "is_admin = ?, last_online = ? where uid = ?",
        a.displayname, a.email, a.phone, a.invited_by, a.clan_uid, a.nm_country, a.xp, a.season_xp,
        a.wincount, a.loosecount, a.playtime, a.match_id, a.match, a.match_bonus, a.ban, a.chat_ban,
        a.voice_ban, a.ban_reason, a.is_admin, a.last_online, a.uid);
}

std::optional<account> account_by_uid(transaction& t, int uid) {
    return first(select_accounts(t, SELECT_ACCOUNTS "where uid = ?", uid));
}

std::optional<account> account_by_username(transaction& t, std::string_view username) {
    return first(select_accounts(t, SELECT_ACCOUNTS "where username = ?", username));
}

std::optional<account> account_by_invite_code(transaction& t, std::string_view code) {
    // Codes are looked up in upper case, so a player may type "k7qmw2x" for "K7QMW2X".
    std::string upper = NormalizeDigits(code);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return first(select_accounts(t, SELECT_ACCOUNTS "where invite_code = ?", upper));
}

// Accounts without an address or number may share the empty text, so an empty contact must find
// none of them rather than the first.
std::optional<account> account_by_contact(transaction& t, contact_kind kind, std::string_view contact) {
    if (kind == contact_kind::email)
        return first(select_accounts(t, SELECT_ACCOUNTS "where email = ? and email <> ''", contact));
    return first(select_accounts(t, SELECT_ACCOUNTS "where phone = ? and phone <> ''", contact));
}

std::vector<account> accounts_made_on(transaction& t, std::string_view device) {
    return select_accounts(t, SELECT_ACCOUNTS "where device = ? order by uid", hash_of(device));
}

std::vector<account> accounts_in_clan(transaction& t, std::string_view clan_uid) {
    return select_accounts(t, SELECT_ACCOUNTS "where clan_uid = ? and clan_uid <> '' order by uid", clan_uid);
}

int count_invited_by(transaction& t, int uid) {
    // A count always returns a row, zero included, so the dereference needs no check.
    return *t.value<int>("select count(*) from accounts where invited_by = ?", uid);
}

std::vector<account> best_accounts(transaction& t, int count) {
    // Equal `xp` is ordered by uid, which keeps the list the same from one call to the next.
    return select_accounts(t, SELECT_ACCOUNTS "where ban = 0 order by xp desc, uid limit ?", count);
}

// One more than the number of unbanned accounts strictly above, so equals share a place: with 900,
// 700, 700 and 500 the places are 1, 2, 2 and 4.
int place_by_xp(transaction& t, int xp) {
    return *t.value<int>("select count(*) from accounts where ban = 0 and xp > ?", xp) + 1;
}

int place_by_season_xp(transaction& t, int season_xp) {
    return *t.value<int>("select count(*) from accounts where ban = 0 and season_xp > ?", season_xp) + 1;
}

std::optional<int> name_holder(transaction& t, std::string_view name_key) {
    return t.value<int>("select uid from reserved_names where name_key = ?", name_key);
}

// Needed when the rule that makes keys from names changes. A row whose new key is already held
// keeps its old one, so nobody loses a name to another account. Updating by uid relies on
// `reserve_name` leaving each account a single row.
void rekey_reserved_names(transaction& t, const std::function<std::string(std::string_view)>& key_of) {
    for (const auto& [kept, uid] : t.rows<std::string, int>("select name_key, uid from reserved_names")) {
        const std::string key = key_of(kept);
        if (key != kept && !name_holder(t, key))
            t.execute("update reserved_names set name_key = ? where uid = ?", key, uid);
    }
}

void hash_plain_devices(transaction& t) {
    // Every hash has 64 letters; a device id of another length was kept as it came.
    constexpr std::size_t hash_letters = 64;
    // Rows already hashed fall outside the condition, so running this at every start never hashes
    // a hash.
    for (const auto& [uid, device] :
         t.rows<int, std::string>("select uid, device from accounts where length(device) <> ?",
                                  static_cast<std::int64_t>(hash_letters)))
        t.execute("update accounts set device = ? where uid = ?", hash_of(device), uid);
}

void reserve_name(transaction& t, int uid, std::string_view name_key) {
    // Gives up the account's earlier name first, so that it holds one at a time and the old name
    // is free for others.
    t.execute("delete from reserved_names where uid = ?", uid);
    t.execute("insert into reserved_names values (?, ?)", name_key, uid);
}

} // namespace vx::storage
