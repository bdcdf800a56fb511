#include "server/storage/schema.h"

#include "server/storage/database.h"

#include <stdexcept>

namespace vx::storage {
namespace {

// A database records how many of these it has taken. To change the schema, append; never edit or reorder.
constexpr sql steps[] = {
    "create table server_values (name text primary key, value text not null)",

    R"(create table accounts (
        uid bigint primary key,
        username text not null unique,
        invite_code text not null unique,
        displayname text not null,
        device text not null,
        email text not null default '',
        phone text not null default '',
        invited_by bigint not null default 0,
        clan_uid text not null default '',
        nm_country bigint not null default 0,
        xp bigint not null default 0,
        season_xp bigint not null default 0,
        wincount bigint not null default 0,
        loosecount bigint not null default 0,
        playtime bigint not null default 0,
        match_id text not null default '',
        match_state bigint not null default 0,
        match_bonus bigint not null default 0,
        ban bigint not null default 0,
        chat_ban bigint not null default 0,
        voice_ban bigint not null default 0,
        ban_reason text not null default '',
        is_admin bigint not null default 0,
        created_at bigint not null,
        last_online bigint not null))",
    "create unique index accounts_by_email on accounts (email) where email <> ''",
    "create unique index accounts_by_phone on accounts (phone) where phone <> ''",
    "create index accounts_by_xp on accounts (xp)",
    "create index accounts_by_season_xp on accounts (season_xp)",
    "create index accounts_by_inviter on accounts (invited_by)",
    "create index accounts_by_clan on accounts (clan_uid)",
    "create table reserved_names (name_key text primary key, uid bigint not null unique)",

    R"(create table counters (
        uid bigint not null, name text not null, value bigint not null, primary key (uid, name)))",
    R"(create table crates (
        uid bigint not null, slot bigint not null, status bigint not null, size bigint not null,
        created_at bigint not null, opens_at bigint not null, primary key (uid, slot)))",
    R"(create table claims (
        uid bigint not null, season bigint not null, item_key text not null, primary key (uid, season, item_key)))",

    "create table tokens (hash text primary key, uid bigint not null, serial bigint not null)",
    "create index tokens_by_account on tokens (uid, serial)",
    R"(create table codes (
        contact text primary key, salt text not null, hash text not null, tries bigint not null,
        expires_at bigint not null))",
    "create table proofs (hash text primary key, contact text not null, expires_at bigint not null)",
    "create table allowances (name text primary key, used bigint not null, renews_at bigint not null)",
    "create index allowances_by_time on allowances (renews_at)",

    "create table allies (uid bigint not null, ally bigint not null, since bigint not null, primary key "
    "(uid, ally))",
    R"(create table ally_requests (
        receiver bigint not null, sender bigint not null, sent_at bigint not null, primary key (receiver, sender)))",
    R"(create table clans (
        clan_uid text primary key, displayname text not null unique, owner bigint not null, details text not null,
        pic bigint not null, bg_pic bigint not null, win bigint not null, loose bigint not null,
        created_at bigint not null))",
    R"(create table news (
        number bigint primary key, revision bigint not null, addressee text not null, subject text not null,
        body text not null, link text not null, picture text not null))",

    R"(create table match_history (
        username text not null, serial bigint not null, record text not null, primary key (username, serial)))",
    R"(create table reports (
        kind bigint not null, serial bigint not null, created_at bigint not null, author text not null,
        body text not null, primary key (kind, serial)))",
    R"(create table game_servers (
        host text not null, port bigint not null, name text not null, seen_at bigint not null,
        primary key (host, port)))",

    R"(create table relayed_matches (
        uid bigint not null, room_id text not null, team text not null, rated bigint not null,
        started_at bigint not null, ended_at bigint not null, winner text not null, left_early bigint not null,
        primary key (uid, room_id)))",
    "create index relayed_matches_by_time on relayed_matches (uid, started_at)",
    "create table match_clocks (uid bigint primary key, started_at bigint not null, first_report_at bigint not null)",
    R"(create table stock_grants (
        uid bigint not null, serial bigint not null, pool text not null, items bigint not null,
        most bigint not null, most_ground bigint not null, primary key (uid, serial)))",

    // Codes were kept under plain hashes, which six digits cannot hide. They live ten minutes: drop them.
    "delete from codes",
    // 0 until the server's next start dates it (date_undated_tokens).
    "alter table tokens add column expires_at bigint not null default 0",
    "alter table tokens add column game_key text not null default ''",
    "alter table tokens add column last_pass bigint not null default 0",
    "alter table tokens add column device text not null default ''",
    "create index tokens_by_device on tokens (device)",
    "create index accounts_by_device on accounts (device)",

    // Each requester has a code of its own for a contact. The waiting codes, which live ten minutes, were the
    // contact's alone, and whose they were is not known: they go.
    "drop table codes",
    R"(create table codes (
        contact text not null, requester text not null, salt text not null, hash text not null,
        tries bigint not null, expires_at bigint not null, primary key (contact, requester)))",
    R"(create table known_requesters (
        contact text not null, requester text not null, until bigint not null, primary key (contact, requester)))",

    // Wins against computer players are spaced by the time since the last win. Accounts that played before
    // start with none.
    "alter table match_clocks add column last_win_at bigint not null default 0",

    // Which game server relays a match, so that the matches of one that went down count as over. Those of
    // the servers before it are known by their age alone.
    "alter table relayed_matches add column server_host text not null default ''",
    "alter table relayed_matches add column server_name text not null default ''",
    "create index relayed_matches_running on relayed_matches (server_host, server_name) where ended_at = 0",

    // The reports that are dropped first are those of the author who holds the most.
    "create index reports_by_author on reports (kind, author, serial)",
};

} // namespace

void migrate(transaction& t) {
    t.execute("create table if not exists schema_version (steps bigint not null)");
    const auto taken = t.value<std::size_t>("select steps from schema_version").value_or(0);
    if (taken > std::size(steps))
        throw std::runtime_error("the database was made by a newer server than this one");
    if (taken == std::size(steps))
        return;
    for (std::size_t step = taken; step < std::size(steps); ++step)
        t.execute(steps[step]);
    t.execute("delete from schema_version");
    t.execute("insert into schema_version values (?)", std::size(steps));
}

} // namespace vx::storage
