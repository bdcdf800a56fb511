/*
 * Chooses the script for a request by its path and key, and gives the scripts their shared means
 * of finding the caller and limiting use. site::answer stamps the request with its arrival time,
 * walks the route table and runs the first row whose path and key both fit. Scripts then call
 * caller or caller_named inside their own transaction, which judge the login token by that stamp.
 * write_refused opens a transaction itself, so it belongs before the script's own.
 */
#include "server/web/site.h"

#include "protocol/date_time.h"
#include "protocol/web_api.h"
#include "server/config.h"
#include "server/storage/clans.h"
#include "server/storage/credentials.h"
#include "server/storage/secrets.h"
#include "server/web/address_range.h"
#include "server/web/scripts.h"
#include "server/web/text_rules.h"

#include <algorithm>

namespace vx::web {
namespace {

// The key is a pointer to a member, so that the constant table can name a key whose value is known
// only from the running site's keys. A row without one is open to everybody.
struct route {
    std::string_view path;
    reply (*script)(const site&, const request&);
    std::string request_keys::*key = nullptr;
    // The field that carries the key; none means the header.
    const char* key_field = nullptr;
};

// A path may stand in several rows when its key can arrive in more than one field, as with
// record_test. Either field is then enough.
constexpr route routes[] = {
    {web_script::main, main_script, &request_keys::main, "sckey"},
    {web_script::report, report_script, &request_keys::main, "sckey"},
    {web_script::record_test, record_test_script, &request_keys::record_test, "sckey"},
    {web_script::record_test, record_test_script, &request_keys::record_test, "keyc"},
    {web_script::signup, signup_script, &request_keys::account},
    {web_script::send_phone_code, send_phone_code_script, &request_keys::account},
    {web_script::verify_phone_code, verify_phone_code_script, &request_keys::account},
    {web_script::send_email_code, send_email_code_script, &request_keys::account},
    {web_script::verify_email_code, verify_email_code_script, &request_keys::account},
    {web_script::invite, invite_script, &request_keys::invite, "api_key"},
    {web_script::battle_pass, battle_pass_script, &request_keys::battle_pass, "api_key"},
    {web_script::previous_battle_pass, previous_battle_pass_script, &request_keys::battle_pass, "api_key"},
    {web_script::news, news_script, &request_keys::news, "api_key"},
    {web_script::friends, friends_script, &request_keys::friends, "sckey"},
    {web_script::clan, clan_script, &request_keys::clan, "sckey"},
    {web_script::error_log, error_log_script, &request_keys::error_log, "apiKey"},
    {web_script::settings_file, settings_file},
    {web_script::file_size, file_size_script},
    {web_script::contact_page, home_page},
    {"/", home_page},
};

} // namespace

reply site::answer(const request& arrived) const {
    // The copy is needed because the request arrives as const. Scripts must get this copy, since
    // login tokens are judged by its arrival time.
    request asked = arrived;
    asked.arrived_at = now();
    if (asked.path.starts_with(web_script::downloads))
        return download(*this, asked);

    for (const route& each : routes) {
        if (each.path != asked.path)
            continue;
        const std::string key =
            each.key_field ? asked.field(each.key_field) : asked.header(web_header::api_key);
        // A wrong key does not end the search, because a later row for the same path may read the
        // key from another field.
        if (!each.key || storage::same_secret(key, keys.*each.key))
            return each.script(*this, asked);
    }
    if (asked.path == web_script::main)
        return main_script_refusal(asked);
    // A known path that gets here had a wrong key and is forbidden; a path in no row is not found.
    return std::ranges::count(routes, asked.path, &route::path) > 0 ? forbidden() : not_found();
}

timestamp site::now() const {
    return config.clock();
}

timestamp site::match_time() const {
    return config.match_time();
}

bool token_on_banned_device(transaction& t, const request& asked) {
    return storage::sign_in_device_is_banned(t, storage::hash_of(asked.header(web_header::login_token)));
}

// A valid token is not enough: a banned account, or a token whose sign-in device is banned, counts
// as no caller at all.
std::optional<account> caller(transaction& t, const request& asked) {
    auto owner = storage::account_by_token(t, asked.header(web_header::login_token), asked.arrived_at);
    return owner && !owner->ban && !token_on_banned_device(t, asked) ? owner : std::nullopt;
}

// The named field must hold the username of the token's owner. A token of "a" sent with the name
// "b" gives nothing, so a request cannot act on one account while naming another.
std::optional<account> caller_named(transaction& t, const request& asked, std::string_view field) {
    auto owner = caller(t, asked);
    return owner && owner->username == asked.field(field) ? owner : std::nullopt;
}

// An empty result means go ahead. A request without a token, or a limit of 0 or less, is not
// counted.
std::optional<reply> write_refused(const site& at, const request& asked) {
    const std::string token = asked.header(web_header::login_token);
    const int per_minute = at.config.writes_per_account_minute;
    if (token.empty() || per_minute <= 0)
        return std::nullopt;
    const auto writer = at.database.read(
        [&](transaction& t) { return storage::account_by_token(t, token, asked.arrived_at); });
    // An unknown token passes too, which leaves the decision to the script. The count is kept by
    // username, so several tokens of one account share one limit.
    if (!writer || at.writes->allow(writer->username, at.now(), per_minute))
        return std::nullopt;
    return too_many_writes();
}

// The text is cut to 64 characters because it becomes part of the stored names of allowances.
std::string requester_of(const request& asked) {
    return holder_of(asked.peer).substr(0, 64);
}

std::string requester_network_of(const request& asked) {
    return network_of(asked.peer).substr(0, 64);
}

// Calls from the machine itself are not limited or counted. The deed is part of the name, so
// sign-ups and look-ups from one address have separate hourly counts.
bool address_may(transaction& t, const request& asked, std::string_view deed, int per_hour, timestamp now) {
    return is_loopback(asked.peer) ||
           storage::use_allowance(t, std::string(deed) + " from " + requester_of(asked), per_hour, 3600, now);
}

pl_data_lite public_record(transaction& t, const account& player) {
    // A player without a clan, or whose clan is not found, gets an empty clan name, while
    // clan_code still shows the stored number.
    const auto clan = storage::clan_by_uid(t, player.clan_uid);
    return {.username = player.username,
            .uniqe_code = player.invite_code,
            // Names were judged when they were given, but the game servers show them to everyone.
            .name = strip_controls(player.displayname),
            .clan_name = clan ? strip_controls(clan->displayname) : "",
            .clan_code = player.clan_uid,
            .nm_country = player.nm_country,
            .xp = player.xp};
}

std::string date_text(timestamp time) {
    return format_date_time(date_time(std::chrono::seconds(time)));
}

} // namespace vx::web
