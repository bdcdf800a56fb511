/*
 * Carries out the operator's commands, each with a single read or write on the database. Whatever
 * the operator typed for a player is first resolved to one account by find_player, and commands
 * that alter an account go through change, which finds, edits and saves it in one transaction. A
 * broken rule throws a std::runtime_error whose text is meant for the operator. Inside a
 * transaction the checks come before the storage call that makes the change.
 */
#include "server/operator_desk.h"

#include "server/config.h"
#include "server/storage/clans.h"
#include "server/web/site.h"
#include "server/web/text_rules.h"

namespace vx {
namespace {

using storage::account;
using storage::transaction;

// The message is built before the condition is tested, on success too, so its expression must not
// rely on what the condition is there to establish.
void require(bool condition, const std::string& problem) {
    if (!condition)
        throw std::runtime_error(problem);
}

// Tries the username, then the invite code, then an e-mail address and a phone number, and last a
// device id. The first match wins, so a text that is one player's username never reaches another
// player's code.
account find_player(transaction& t, const std::string& name) {
    auto found = storage::account_by_username(t, name);
    if (!found)
        found = storage::account_by_invite_code(t, name);
    // The test inside the loop keeps a match from being overwritten by a later lookup. Each kind
    // has its own canonical form, so the name is converted anew on each turn.
    for (const contact_kind kind : {contact_kind::email, contact_kind::phone})
        if (!found)
            found = storage::account_by_contact(t, kind, canonical_contact(kind, name));
    if (found)
        return *found;

    // The support code that the game shows is its device's id.
    const std::vector<account> made_there = storage::accounts_made_on(t, name);
    // One device may have made several accounts. A single one is taken; with two or more the
    // command is refused and lists their usernames, any of which can be typed instead.
    require(!made_there.empty(), "there is no player " + name);
    std::string choices;
    // Display names are the players' own text, so control characters are escaped before they can
    // reach the terminal.
    for (const account& each : made_there)
        choices += "\n" + each.username + '\t' + web::escape_controls(each.displayname);
    require(made_there.size() == 1, "several accounts were made on that device:" + choices);
    return made_there.front();
}

void require_clan(transaction& t, const std::string& clan_uid) {
    require(storage::clan_by_uid(t, clan_uid).has_value(), "there is no clan " + clan_uid);
}

void require_no_clan(const account& player) {
    require(player.clan_uid.empty(), player.username + " is already in the clan " + player.clan_uid);
}

} // namespace

// The edit works on a copy, and only save_account writes it back. An edit that throws therefore
// leaves the account unsaved, and one that changed the same account directly through storage would
// have its work overwritten by the copy.
void operator_desk::change(const std::string& player,
                           const std::function<void(transaction&, account&)>& edit) {
    database.write([&](transaction& t) {
        account changed = find_player(t, player);
        edit(t, changed);
        storage::save_account(t, changed);
    });
}

// Takes the item by value because the addressee is rewritten: the operator may type an e-mail
// address, but the stored item carries the username.
int operator_desk::post_news(storage::news_item item) {
    for (const std::string& address : {item.link, item.picture})
        require(address.empty() || is_web_link(address), address + " is not an http or https address");
    return database.write([&](transaction& t) {
        if (!item.addressee.empty())
            item.addressee = find_player(t, item.addressee).username;
        const int number = storage::post_news(t, item);
        // Storage answers 0 when the item to be replaced does not exist.
        require(number != 0, "there is no news item " + std::to_string(item.number));
        return number;
    });
}

void operator_desk::remove_news(int number) {
    require(database.write([&](transaction& t) { return storage::remove_news(t, number); }),
            "there is no news item " + std::to_string(number));
}

// Does not go through change, which would end by saving a copy of the founder read before
// create_clan ran.
std::string operator_desk::form_clan(const std::string& name, const std::string& owner) {
    require(web::judge_public_text(name, web::max_name_letters, {}) == web::text_verdict::fine,
            "that name is too long, or not fit to be shown");
    return database.write([&](transaction& t) {
        const account founder = find_player(t, owner);
        require_no_clan(founder);
        // Tested in the same transaction that creates the clan, not ahead of it like the check of
        // the name's wording.
        require(!storage::clan_name_taken(t, name), "another clan has that name");
        return storage::create_clan(t, name, founder.uid, system_time()).clan_uid;
    });
}

void operator_desk::join_clan(const std::string& clan_uid, const std::string& player) {
    change(player, [&](transaction& t, account& member) {
        // The clan must exist before its id is put into the account, and a member of another clan
        // has to leave that one first.
        require_clan(t, clan_uid);
        require_no_clan(member);
        member.clan_uid = clan_uid;
    });
}

void operator_desk::leave_clan(const std::string& player) {
    change(player, [&](transaction& t, account& member) {
        // A player without a clan has an empty clan_uid, for which no clan is found, so that case
        // ends at the next line.
        const auto clan = storage::clan_by_uid(t, member.clan_uid);
        require(clan.has_value(), player + " is in no clan");
        // Keeps a clan from being left without its owner among the members.
        require(clan->owner != member.uid, player + " owns the clan, which has to be disbanded instead");
        member.clan_uid.clear();
    });
}

void operator_desk::disband_clan(const std::string& clan_uid) {
    database.write([&](transaction& t) {
        require_clan(t, clan_uid);
        storage::remove_clan(t, clan_uid);
    });
}

// Adds one ban and leaves the others as they are. All three share one reason: a chat ban for
// "spam" followed by a voice ban without a reason still shows "spam", while a new reason replaces
// the old one.
void operator_desk::ban(const std::string& player, ban_scope scope, const std::string& reason) {
    change(player, [&](transaction&, account& banned) {
        (scope == ban_scope::game   ? banned.ban
         : scope == ban_scope::chat ? banned.chat_ban
                                    : banned.voice_ban) = true;
        if (!reason.empty())
            banned.ban_reason = reason;
    });
}

void operator_desk::pardon(const std::string& player) {
    change(player, [](transaction&, account& pardoned) {
        // All three bans go together, and the reason they share goes with them.
        pardoned.ban = pardoned.chat_ban = pardoned.voice_ban = false;
        pardoned.ban_reason.clear();
    });
}

void operator_desk::set_admin(const std::string& player, bool is_admin) {
    change(player, [&](transaction&, account& changed) { changed.is_admin = is_admin; });
}

std::string operator_desk::reports(storage::report_kind kind, int limit) {
    std::string lines;
    // The reports are fetched first and formatted after the transaction has ended. Each becomes
    // one line of date, author and body, separated by tabs.
    for (const auto& report :
         database.read([&](transaction& t) { return storage::latest_reports(t, kind, limit); }))
        // Written by strangers, and printed on the operator's terminal.
        lines += web::date_text(report.created_at) + '\t' + web::escape_controls(report.author) + '\t' +
                 web::escape_controls(report.body) + '\n';
    return lines;
}

} // namespace vx
