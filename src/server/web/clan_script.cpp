// Clans: any player may look at one, and its owner may change its name, motto and pictures.
#include "server/config.h"
#include "server/storage/clans.h"
#include "server/web/scripts.h"
#include "server/web/text_rules.h"

namespace vx::web {
namespace {

// Counted in letters by `judge_public_text`, and applied only to a motto that is not empty.
constexpr std::size_t max_motto_letters = 120;
// Pictures are numbered from 1, so 0 can stand for a value that is no number.
constexpr int max_picture = 99;
// The game calls in at least once in every match, and a match lasts half an hour at most.
constexpr int online_seconds = 30 * 60;

// The envelope of every successful answer here; a refusal from `failure` carries a message and no
// data.
reply success(json_value data) {
    return json(json_value::object({{"status", "success"}, {"message", ""}, {"data", std::move(data)}}));
}

reply failure(const char* message) {
    return json(json_value::object({{"status", "error"}, {"message", message}}));
}

// Reads the owner's account and all the members' accounts for each card, so it must run in the
// same transaction that found the clan.
json_value card_of(transaction& t, const storage::clan& clan) {
    // `value` throws when the owner has no account, so a clan that is shown must have one.
    const account owner = storage::account_by_uid(t, clan.owner).value();
    return json_value::object(
        {{"clan_uid", clan.clan_uid},
         {"displayname", clan.displayname},
         {"clan_owner", owner.username},
         {"owner_displayname", owner.displayname},
         {"win", clan.win},
         {"loose", clan.loose},
         {"pic", clan.pic},
         {"bg_pic", clan.bg_pic},
         {"details", clan.details},
         {"created_at", date_text(clan.created_at)},
         {"member_count", static_cast<int>(storage::accounts_in_clan(t, clan.clan_uid).size())}});
}

// `now` is taken once by the caller, so that all members are judged at the same moment: one last
// seen 1799 seconds ago is online, one seen 1800 seconds ago is not.
json_value members_of(transaction& t, const storage::clan& clan, timestamp now) {
    json_value members = json_value::array();
    for (const account& member : storage::accounts_in_clan(t, clan.clan_uid))
        members.push(json_value::object({{"uid", member.uid},
                                         {"username", member.username},
                                         {"displayname", member.displayname},
                                         {"xp", member.xp},
                                         {"wincount", member.wincount},
                                         {"loosecount", member.loosecount},
                                         {"playcount", member.wincount + member.loosecount},
                                         {"clan_code", member.clan_uid},
                                         {"lastonline", date_text(member.last_online)},
                                         {"is_online", int{now - member.last_online < online_seconds}}}));
    // The list is copied into the object rather than moved, because the count is read from it
    // afterwards.
    return json_value::object({{"members", members}, {"count", static_cast<int>(members.items().size())}});
}

// Having no clan is an ordinary answer here, not a failure: `in_clan` is false and `clan` is null.
reply own_clan(transaction& t, const account& player) {
    const auto clan = storage::clan_by_uid(t, player.clan_uid);
    return success(json_value::object({{"in_clan", clan.has_value()},
                                       {"clan", clan ? card_of(t, *clan) : json_value()},
                                       {"is_owner", clan && clan->owner == player.uid}}));
}

// Changes one field per request. `clan` is a copy, so a refusal on the way leaves the stored clan
// as it was; only `save_clan` writes. The caller must have checked the ownership already.
reply update_clan(const site& at, transaction& t, storage::clan clan, const request& asked) {
    const std::string field = asked.field("field");
    const std::string text(trim_blanks(asked.field("value")));
    const auto is_fit = [&](std::size_t max_letters) {
        return judge_public_text(text, max_letters, at.config.forbidden_words) == text_verdict::fine;
    };
    // A value that gives no number becomes 0, which the range test for pictures below refuses.
    const int number = asked.integer("value").value_or(0);

    // Each branch tests the field's name and its value together, so an unfit value and an unknown
    // field end in the same refusal.
    if (field == "displayname" && is_fit(max_name_letters)) {
        // The lookup is not told which clan asks, so a name that stays the same skips it.
        if (text != clan.displayname && storage::clan_name_taken(t, text))
            return failure("کلن دیگری این نام را دارد");
        clan.displayname = text;
    } else if (field == "details" && (text.empty() || is_fit(max_motto_letters))) {
        // An empty motto is let through without being judged, which is how an owner removes one.
        clan.details = text;
    } else if ((field == "pic" || field == "bg_pic") && number >= 1 && number <= max_picture) {
        (field == "pic" ? clan.pic : clan.bg_pic) = number;
    } else {
        return failure("مقدار وارد شده معتبر نیست");
    }
    storage::save_clan(t, clan);
    return success({});
}

} // namespace

// The same `work` runs in a read or a write transaction, depending on the action. It finds the
// player first, then the clan, then does what was asked.
reply clan_script(const site& at, const request& asked) {
    const std::string action = asked.field("action");
    const bool changes = action == "update_clan";
    const auto work = [&](transaction& t) {
        const bool personal = changes || action == "get_my_clan";
        // A player's own clan and changes to a clan go by the player named in "player_username";
        // looking at a clan goes by `caller`.
        const auto player = personal ? caller_named(t, asked, "player_username") : caller(t, asked);
        if (!player)
            return forbidden();
        // Answered before the lookup below, since this request need not name a clan.
        if (action == "get_my_clan")
            return own_clan(t, *player);

        const auto clan = storage::clan_by_uid(t, asked.field("clan_uid"));
        if (!clan)
            return failure("کلن پیدا نشد");
        // Ownership is checked in the transaction that also saves, so the clan cannot change hands
        // between the two.
        if (changes)
            return clan->owner == player->uid
                       ? update_clan(at, t, *clan, asked)
                       : failure(
                             "فقط سازنده‌ی کلن می‌تواند آن را تغییر دهد");
        if (action == "get_clan_members")
            return success(members_of(t, *clan, at.now()));
        return action == "get_clan_info" ? success(card_of(t, *clan)) : not_found();
    };
    if (!changes)
        return at.database.read(work);
    // Asked before the write transaction is opened, so a refused request never starts one.
    if (auto refused = write_refused(at, asked))
        return *refused;
    return at.database.write(work);
}

} // namespace vx::web
