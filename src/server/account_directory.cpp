/*
 * Answers questions about accounts by running each one as a single read or write transaction on
 * the database. Callers name players by username, and the helpers turn that into a uid or a full
 * profile inside the same transaction. A sign-in begins with authenticate, which spends a pass,
 * and recheck later tests the sign-in without one. The match methods walk the players of a room
 * and pass over names that have no account.
 */
#include "server/account_directory.h"

#include "protocol/json.h"
#include "server/config.h"
#include "server/storage/allies.h"
#include "server/storage/clans.h"
#include "server/storage/credentials.h"
#include "server/storage/operations.h"
#include "server/storage/witnessed.h"
#include "server/web/site.h"
#include "server/web/text_rules.h"

namespace vx {
namespace {

using storage::transaction;

constexpr int chat_reports_per_hour = 30;

// 0, which no account has, for an unknown id.
int uid_of(transaction& t, std::string_view username) {
    const auto found = storage::account_by_username(t, web::clean_text(username));
    return found ? found->uid : 0;
}

// Needs the caller's transaction because the clan's picture and the public record are looked up,
// not held in the account. A player whose clan is not found gets picture 0.
account_profile profile_of(transaction& t, const storage::account& player) {
    const auto clan = storage::clan_by_uid(t, player.clan_uid);
    return {.player = web::public_record(t, player),
            .clan_picture = clan ? clan->pic : 0,
            .is_guest = player.is_guest(),
            .is_admin = player.is_admin,
            .chat_banned = player.chat_ban,
            .voice_banned = player.voice_ban};
}

} // namespace

// Gives nothing for an unknown account, a pass that does not hold or a ban. The banned flag is
// only ever set to true, so the caller must start it at false, and may pass null if it does not
// care.
std::optional<admission> account_directory::authenticate(std::string_view account, std::string_view pass,
                                                         std::uint32_t cookie, bool* banned) {
    // A write, since a pass is good once.
    return database.write([&](transaction& t) -> std::optional<admission> {
        const auto player = storage::account_by_username(t, web::clean_text(account));
        if (!player)
            return std::nullopt;
        // Comes before the ban check for two reasons: the device check needs the sign-in, and a
        // caller with a wrong pass has to leave without learning of a ban.
        auto sign_in = storage::sign_in_by_pass(t, config.key, *player, pass, cookie, config.clock());
        if (!sign_in)
            return std::nullopt;
        // Only the account's own game learns that it is banned.
        if (player->ban || storage::sign_in_device_is_banned(t, *sign_in)) {
            if (banned)
                *banned = true;
            return std::nullopt;
        }
        return admission{profile_of(t, *player), std::move(*sign_in)};
    });
}

// Tests a sign-in made earlier. It reads the account afresh, so a ban or a changed profile shows
// up at the next call; a ban gives the same empty answer as a sign-in that no longer holds.
std::optional<account_profile> account_directory::recheck(std::string_view account,
                                                          std::string_view sign_in) {
    return database.read([&](transaction& t) -> std::optional<account_profile> {
        const auto player = storage::account_by_username(t, web::clean_text(account));
        // The test for a missing player has to stay first, since the later ones dereference it.
        if (!player || player->ban || !storage::sign_in_holds(t, player->uid, sign_in, config.clock()) ||
            storage::sign_in_device_is_banned(t, sign_in))
            return std::nullopt;
        return profile_of(t, *player);
    });
}

std::vector<std::string> account_directory::allies_of(std::string_view account) {
    return database.read([&](transaction& t) {
        std::vector<std::string> usernames;
        // An unknown account asks for the allies of uid 0 instead of failing.
        for (auto& ally : storage::allies_of(t, uid_of(t, account)))
            usernames.push_back(std::move(ally.username));
        return usernames;
    });
}

std::vector<pl_data_lite> account_directory::ally_requests_to(std::string_view account) {
    return database.read([&](transaction& t) {
        std::vector<pl_data_lite> senders;
        // Relies on each sender still having an account: value() throws for one that is gone, and
        // the whole list is lost with it.
        for (const auto& sender : storage::ally_requests_to(t, uid_of(t, account)))
            senders.push_back(web::public_record(t, storage::account_by_uid(t, sender.uid).value()));
        return senders;
    });
}

bool account_directory::accept_ally(std::string_view account, std::string_view requester) {
    return database.write([&](transaction& t) {
        // Storage takes the requester first, the reverse of this method's parameters. Swapped, it
        // would look for a request that went the other way. Any outcome but allied comes back as
        // false.
        return storage::accept_ally_request(t, uid_of(t, requester), uid_of(t, account), config.clock()) ==
               storage::acceptance::allied;
    });
}

void account_directory::reject_ally(std::string_view account, std::string_view requester) {
    // Requester first here too, as in accept_ally.
    database.write(
        [&](transaction& t) { storage::remove_ally_request(t, uid_of(t, requester), uid_of(t, account)); });
}

void account_directory::remove_ally(std::string_view account, std::string_view ally) {
    database.write([&](transaction& t) { storage::remove_alliance(t, uid_of(t, account), uid_of(t, ally)); });
}

void account_directory::match_began(const room_model& match) {
    database.write([&](transaction& t) {
        // One transaction covers the whole room. A player without an account has uid 0, which ends
        // the turn of the loop before anything is stored.
        for (const player_model& player : match.players)
            if (const int uid = uid_of(t, player.username))
                storage::relayed_match_began(t, match.room_id, uid, player.teamtag, !match.is_friendly,
                                             config.match_time(), {config.public_host, 0, config.name});
    });
}

// Dates the end back by ago: at match time 1000 with ago 30, it is stored as 970. The time comes
// from match_time, as in match_began, so that start and end are measured by the same clock.
void account_directory::match_ended(const room_model& match, std::chrono::seconds ago) {
    database.write([&](transaction& t) {
        for (const player_model& player : match.players)
            if (const int uid = uid_of(t, player.username))
                storage::relayed_match_ended(t, match.room_id, uid, match.winner, player.leftroom,
                                             config.match_time() - ago.count());
    });
}

void account_directory::save_match(const room_model& match) {
    // Written out once, ahead of the transaction, since each player's history gets the same text.
    const std::string record = to_json(match);
    database.write([&](transaction& t) {
        for (const player_model& player : match.players)
            if (uid_of(t, player.username) != 0)
                storage::add_to_history(t, player.username, record);
    });
}

// May return fewer than limit, because a stored record that no longer parses as a room_model is
// skipped. The parsing runs after the read transaction has ended.
std::vector<room_model> account_directory::recent_matches(std::string_view account, int limit) {
    std::vector<room_model> matches;
    for (const auto& record :
         database.read([&](transaction& t) { return storage::history_of(t, account, limit); }))
        if (auto match = from_json<room_model>(record))
            matches.push_back(std::move(*match));
    return matches;
}

void account_directory::report_chat(std::string_view reporter, const strct_chat_msg& line) {
    // Built before the transaction, so that the allowance and the stored report use the same time.
    const storage::report report{
        config.clock(), std::string(reporter),
        json_value::object({{"sender", line.SenderId}, {"name", line.SenderName}, {"text", line.MsgText}})
            .dump()};
    database.write([&](transaction& t) {
        // The allowance is counted per reporter, at 30 in 3600 seconds. Once it is used up, the
        // report is dropped and the caller is not told.
        if (storage::use_allowance(t, "chat reports by " + report.author, chat_reports_per_hour, 3600,
                                   report.created_at))
            storage::add_report(t, storage::report_kind::chat, report);
    });
}

} // namespace vx
