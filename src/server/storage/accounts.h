// Accounts: who a player is, and the totals of their record.
#pragma once

#include "protocol/contacts.h"
#include "server/storage/database.h"

#include <functional>

namespace vx::storage {

// What became of the rated match that the account started last.
enum class match_state { none, running, won, lost, unscored };

struct account {
    int uid = 0;
    std::string username; // the account id, which other players see
    std::string invite_code;
    std::string displayname;
    std::string device_hash; // of the id of the device that it was made on, which can recover it
    std::string email;
    std::string phone;
    int invited_by = 0;
    std::string clan_uid;
    int nm_country = 0;
    int xp = 0;
    int season_xp = 0;
    int wincount = 0;
    int loosecount = 0;
    int playtime = 0;
    std::string match_id;
    match_state match = match_state::none;
    int match_bonus = 0; // experience that a watched video may still add for that match
    bool ban = false;
    bool chat_ban = false;
    bool voice_ban = false;
    std::string ban_reason;
    bool is_admin = false;
    timestamp last_online = 0;

    bool is_guest() const { return email.empty() && phone.empty(); }
    bool was_made_on(std::string_view device) const;
    std::string& contact(contact_kind kind) { return kind == contact_kind::email ? email : phone; }
};

// A guest until it is given a contact.
account create_account(transaction& t, const std::string& displayname, const std::string& device,
                       timestamp now);
void save_account(transaction& t, const account& changed);

std::optional<account> account_by_uid(transaction& t, int uid);
std::optional<account> account_by_username(transaction& t, std::string_view username);
// In either case of letters.
std::optional<account> account_by_invite_code(transaction& t, std::string_view code);
// The contact must be in its canonical spelling.
std::optional<account> account_by_contact(transaction& t, contact_kind kind, std::string_view contact);
std::vector<account> accounts_made_on(transaction& t, std::string_view device);
std::vector<account> accounts_in_clan(transaction& t, std::string_view clan_uid);

int count_invited_by(transaction& t, int uid);

// Places count from 1, and banned accounts hold none.
std::vector<account> best_accounts(transaction& t, int count);
int place_by_xp(transaction& t, int xp);
int place_by_season_xp(transaction& t, int season_xp);

// A special name belongs to one account, and an account holds one: reserving another frees the first.
std::optional<int> name_holder(transaction& t, std::string_view name_key);
void reserve_name(transaction& t, int uid, std::string_view name_key);
// Keys the reserved names anew, after what counts in a name's key has changed; a name whose new key another
// reservation already holds keeps its old one.
void rekey_reserved_names(transaction& t, const std::function<std::string(std::string_view)>& key_of);
// The first servers kept the id of the device that an account was made on as it came; it is kept hashed now,
// as a support code that recovers an account, and the bans and the recoveries look for its hash.
void hash_plain_devices(transaction& t);

} // namespace vx::storage
