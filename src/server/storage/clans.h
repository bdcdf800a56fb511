// Clans. An account names its clan in `account::clan_uid`.
#pragma once

#include "server/storage/database.h"

namespace vx::storage {

struct clan {
    std::string clan_uid;
    std::string displayname;
    int owner = 0;
    std::string details; // the motto
    int pic = 1;
    int bg_pic = 1;
    int win = 0;
    int loose = 0;
    timestamp created_at = 0;
};

std::optional<clan> clan_by_uid(transaction& t, std::string_view clan_uid);
bool clan_name_taken(transaction& t, std::string_view displayname);
clan create_clan(transaction& t, const std::string& displayname, int owner, timestamp now);
void save_clan(transaction& t, const clan& changed);
// Its members are left without a clan.
void remove_clan(transaction& t, std::string_view clan_uid);

} // namespace vx::storage
