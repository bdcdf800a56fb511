/*
 * Answers the game's main script: the field "stuff" names an operation, and one table says which
 * function runs it, who may call it, whether it writes and how it refuses. perform makes the
 * checks that the table asks for and then runs the function inside the same transaction, so what
 * was checked still holds while it works. Functions whose row is not open to anyone can rely on
 * call.player; for the others it stays unset.
 */
#include "protocol/web_api.h"
#include "server/config.h"
#include "server/storage/credentials.h"
#include "server/storage/operations.h"
#include "server/web/operations.h"
#include "server/web/scripts.h"

#include <fmt/format.h>

#include <algorithm>

namespace vx::web {
namespace {

constexpr int score_board_rows = 50;

reply computer_players(operation_call& call) {
    return json(call.at.game.computer_players);
}

reply game_servers(operation_call& call) {
    json_value list = json_value::array();
    for (const auto& server : storage::live_game_servers(call.t, call.at.now()))
        list.push(json_value::object({{"uid", server.name},
                                      {"server_ip", server.host},
                                      {"server_port", std::to_string(server.port)}}));
    // When no server is live the reply is an object with "error" and not an empty array.
    return json(list.items().empty() ? json_value::object({{"error", "no game server is running"}}) : list);
}

reply settings_values(operation_call& call) {
    return json(call.at.game.changed_settings);
}

reply newest_version(operation_call& call) {
    // The version was read as a float, so 1.3 is held as about 1.29999995. Six significant digits
    // bring back "1.3", and trailing zeros are dropped.
    return word(fmt::format("{:g}", call.at.game.newest_version));
}

reply rank(operation_call& call) {
    return word(std::to_string(storage::place_by_xp(call.t, call.player.xp)));
}

reply season_rank(operation_call& call) {
    return word(std::to_string(storage::place_by_season_xp(call.t, call.player.season_xp)));
}

reply score_board(operation_call& call) {
    json_value rows = json_value::array();
    for (const account& best : storage::best_accounts(call.t, score_board_rows))
        rows.push(json_value::object({{"displayname", best.displayname},
                                      {"xp", best.xp},
                                      {"wincount", best.wincount},
                                      {"loosecount", best.loosecount}}));
    return json(rows);
}

// A banned player still gets their record, since it tells them why.
enum class open_to { anyone, owner, owner_even_if_banned };
// Decides the kind of transaction. An operation marked `writes` must also pass write_refused
// first.
enum class effect { reads, writes };

// One row of the table. Without a refusal word, a refused caller gets status 403.
struct operation {
    std::string_view name;
    reply (*run)(operation_call&);
    open_to who;
    effect does;
    // Sent with status 200, where the game acts on the word or would retry an error status for ever.
    const char* refusal = nullptr;
};

namespace named = web_operation;
using enum open_to;
using enum effect;

// A new operation needs only a row here. Its function must not use call.player if the row says
// `anyone`, and must be marked `writes` if it stores anything. check_player serves two names, and
// perform recognises it by its function, so both names renew the sign-in.
constexpr operation operations[] = {
    {named::check_player, check_player, owner_even_if_banned, writes, "unknown_account"},
    {named::link_account, check_player, owner_even_if_banned, writes, "unknown_account"},
    {named::player_record, player_record, owner_even_if_banned, reads},
    {named::cloud_restore, cloud_restore, owner, reads},
    {named::upload_stocks, upload_stocks, owner, writes},
    {named::start_crate, start_crate, owner, writes, "user not found"},
    {named::open_crate, open_crate, owner, writes, "user not found"},
    {named::match_start, start_match, owner, writes, "denied"},
    {named::match_won, win_match, owner, writes, "denied"},
    {named::match_lost, lose_match, owner, writes, "denied"},
    {named::match_unscored, leave_match_unscored, owner, writes, "denied"},
    {named::bonus_experience, add_bonus_experience, owner, writes, "denied"},
    {named::rename, rename_player, owner, writes},
    {named::older_rename, rename_player_older, owner, writes, "cantupdate"},
    {named::check_special_name, check_special_name, owner, reads},
    {named::reserve_special_name, reserve_special_name, owner, writes},
    {named::rank, rank, owner, reads},
    {named::season_rank, season_rank, owner, reads},
    {named::score_board, score_board, anyone, reads},
    {named::computer_players, computer_players, anyone, reads},
    {named::game_servers, game_servers, anyone, reads},
    {named::settings_values, settings_values, anyone, reads},
    {named::newest_version, newest_version, anyone, reads},
};

const operation* find_operation(std::string_view name) {
    const auto found = std::ranges::find(operations, name, &operation::name);
    return found == std::end(operations) ? nullptr : found;
}

reply refusal_of(const operation& refused) {
    return refused.refusal ? word(refused.refusal) : forbidden();
}

// Checks the caller as far as the row demands, then runs the operation. The token, the account and
// the bans are all read in the transaction that the operation itself uses.
reply perform(const operation& chosen, const site& at, const request& asked) {
    const auto work = [&](transaction& t) {
        operation_call call{at, asked, t};
        if (chosen.who != anyone) {
            const std::string token = asked.header(web_header::login_token);
            auto player = storage::account_by_token(t, token, at.now());
            // Only check_player may bring a guest's token back. Both of its rows are marked
            // `writes`, so this is not tried in a reading transaction.
            if (!player && chosen.run == check_player)
                player = storage::revive_guest_token(t, token, asked.field("system"), at.now());
            // The token alone is not enough: the username sent along must be that of the token's
            // account. A mismatch is refused just like an unknown token.
            if (!player || player->username != asked.field("usernameplayer"))
                return refusal_of(chosen);
            // The game checks its player at each start: that is when its sign-in is renewed, and tied to the
            // device that it starts on.
            if (chosen.run == check_player)
                storage::renew_token(t, at.config.key, token, asked.field("system"), at.now());
            call.player = *player;
            // The device is looked up only when the account itself is not banned, so device_banned
            // means that the device is the sole reason. Either the device behind the token or the
            // one named in "system" can be the banned one.
            call.device_banned = !player->ban && (token_on_banned_device(t, asked) ||
                                                  storage::device_is_banned(t, asked.field("system")));
            // Rows marked owner_even_if_banned go on from here, and their functions can see both
            // kinds of ban in the call.
            if ((player->ban || call.device_banned) && chosen.who == owner)
                return refusal_of(chosen);
        }
        return chosen.run(call);
    };
    if (chosen.does == reads)
        return at.database.read(work);
    // Comes before the transaction is opened, so a refused write does not take up the database.
    if (auto refused = write_refused(at, asked))
        return *refused;
    return at.database.write(work);
}

} // namespace

// A missing "stuff" is looked up as an empty name, which no row is meant to carry, and ends as 404
// like an unknown one.
reply main_script(const site& at, const request& asked) {
    const operation* chosen = find_operation(asked.field("stuff"));
    return chosen ? perform(*chosen, at, asked) : not_found();
}

reply main_script_refusal(const request& asked) {
    // Never "unknown_account": on that word the game signs out, and a wrong key says nothing about the
    // account.
    const operation* chosen = find_operation(asked.field("stuff"));
    // An operation with a refusal word of its own gets "denied" with status 200, whatever that
    // word is: check_player gives "denied" too. Unknown operations and those without a word get
    // 403.
    return chosen && chosen->refusal ? word("denied") : forbidden();
}

// Always runs the player record, whatever "stuff" says, with the same checks as through
// main_script. The result of the search is used unchecked, so the table must keep its row for that
// name.
reply record_test_script(const site& at, const request& asked) {
    return perform(*find_operation(named::player_record), at, asked);
}

} // namespace vx::web
