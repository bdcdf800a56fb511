// Allies: the list, the search by code, and requests.
#include "server/storage/allies.h"
#include "server/web/scripts.h"

namespace vx::web {
namespace {

// Requests that may wait for one player. This also keeps the friend_requests list in that player's
// reply short.
constexpr std::size_t max_waiting_requests = 100;

constexpr char no_player[] = "بازیکنی با این مشخصات پیدا نشد";
constexpr char no_request[] = "چنین درخواستی وجود ندارد";

// Success and failure both go out with status 200; the "success" member alone tells them apart.
reply outcome(bool success, const char* message) {
    return json(json_value::object({{"success", success}, {"message", message}}));
}

// Both lists have the same shape but for the name of the time, so the caller passes that in:
// "friends_since" for allies, "request_sent_at" for requests.
json_value listed(const std::vector<storage::acquaintance>& players, const char* time_member) {
    json_value list = json_value::array();
    for (const auto& player : players)
        list.push(json_value::object({{"username", player.username},
                                      {"displayname", player.displayname},
                                      {"xp", player.xp},
                                      {time_member, date_text(player.since)}}));
    return list;
}

reply list_allies(transaction& t, const request& asked) {
    const auto player = caller_named(t, asked, "username");
    if (!player)
        return forbidden();
    return json(json_value::object(
        {{"success", true},
         {"username", player->username},
         {"friends", listed(storage::allies_of(t, player->uid), "friends_since")},
         {"friend_requests", listed(storage::ally_requests_to(t, player->uid), "request_sent_at")}}));
}

reply search_player(transaction& t, const request& asked) {
    if (!caller(t, asked))
        return forbidden();
    // The invite code is tried first and with the text just as it was sent, so it wins if the same
    // text is also somebody's username. Only the username search trims blanks.
    auto found = storage::account_by_invite_code(t, asked.field("search"));
    if (!found)
        found = storage::account_by_username(t, trim_blanks(asked.field("search")));
    // A banned account gives the same answer as a missing one, so the search does not show that it
    // exists.
    if (!found || found->ban)
        return outcome(false, no_player);
    return json(json_value::object({{"success", true},
                                    {"player", json_value::object({{"username", found->username},
                                                                   {"displayname", found->displayname},
                                                                   {"xp", found->xp},
                                                                   {"invite_code", found->invite_code}})}}));
}

// What a changer hands back to apply: the reply for the caller and, if somebody else is to hear of
// it, which of the site's callbacks to use. A null `news` means that nobody is told. Since `news`
// takes its type from on_ally_requested, another callback needs that same type to fit here.
struct change {
    reply answer;
    // What the other player is to be told, once the change is stored.
    decltype(site::on_ally_requested) site::*news = nullptr;
};

// The request runs from `other` to `player`, so other.uid comes first; ask passes the uids the
// other way round when it adds one. `news` is set only when the alliance was made, and ask relies
// on that to recognise success.
change accept(transaction& t, const account& player, const account& other, timestamp now) {
    const auto result = storage::accept_ally_request(t, other.uid, player.uid, now);
    if (result == storage::acceptance::allied)
        return {outcome(true, "اتحاد برقرار شد"), &site::on_ally_accepted};
    return {outcome(false, result == storage::acceptance::no_request ? no_request : "لیست متحدین پر است")};
}

// The order of the checks decides which message the caller sees. The cheap ones on the two
// accounts come first, then the existing alliance, then a request that already runs the other way,
// and only then is a new request stored.
change ask(transaction& t, const account& player, const account& other, timestamp now) {
    if (other.uid == player.uid)
        return {
            outcome(false, "نمی‌توانید به خودتان درخواست اتحاد بدهید")};
    if (other.is_guest())
        return {
            outcome(false, "این بازیکن مهمان است و نمی‌تواند متحد شود")};
    if (storage::are_allies(t, player.uid, other.uid))
        return {outcome(false, "این بازیکن متحد شماست")};
    // Two players who ask each other have agreed.
    if (change agreed = accept(t, player, other, now); agreed.news)
        return agreed;
    // With 99 waiting one more is let in; with 100 it is refused. This comes before the insertion,
    // so repeating a request to a player whose list is full reports the full list, not the
    // duplicate.
    if (storage::ally_requests_to(t, other.uid).size() >= max_waiting_requests)
        return {outcome(false, "لیست درخواست‌های این بازیکن پر است")};
    if (!storage::add_ally_request(t, player.uid, other.uid, now))
        return {outcome(false, "درخواست اتحاد قبلاً فرستاده شده است")};
    return {outcome(true, "درخواست اتحاد فرستاده شد"), &site::on_ally_requested};
}

// Takes a timestamp it does not use, because all the changers must fit one function type. The
// player who asked is not told, as `news` stays null.
change reject(transaction& t, const account& player, const account& other, timestamp) {
    const bool removed = storage::remove_ally_request(t, other.uid, player.uid);
    return {outcome(removed, removed ? "درخواست اتحاد رد شد" : no_request)};
}

change remove(transaction& t, const account& player, const account& other, timestamp) {
    const bool removed = storage::remove_alliance(t, player.uid, other.uid);
    return {outcome(removed, removed ? "متحد حذف شد" : "این بازیکن متحد شما نیست")};
}

using changer = change (*)(transaction&, const account&, const account&, timestamp);

// Runs one changer for the signed-in caller. The look-ups, the checks and the change share one
// write transaction, so the accounts that the changer is given cannot go stale before it stores
// anything.
reply apply(changer action, const site& at, const request& asked) {
    if (auto refused = write_refused(at, asked))
        return *refused;
    // Filled inside the transaction but used after it. It is read only when `news` is set, and
    // that takes a changer that ran, so it has been filled by then.
    pl_data_lite actor;
    // The return type is spelled out because the braced returns below give the compiler nothing to
    // deduce it from.
    const change done = at.database.write([&](transaction& t) -> change {
        const auto player = caller_named(t, asked, "player_username");
        if (!player)
            return {forbidden()};
        if (player->is_guest())
            return {outcome(false, "در حالت مهمان امکان پذیر نیست")};
        const auto other = storage::account_by_username(t, asked.field("friend_username"));
        if (!other)
            return {outcome(false, no_player)};
        actor = public_record(t, *player);
        return action(t, *player, *other, at.now());
    });
    // If the write throws, this is not reached and nobody hears of a change that was not kept.
    if (done.news)
        (at.*done.news)(actor, asked.field("friend_username"));
    return done.answer;
}

// Only actions that change something belong here, since each one runs through apply in a write
// transaction. The two that only read are picked out by name in friends_script.
constexpr std::pair<std::string_view, changer> changers[] = {
    {"add_friend", ask}, {"accept_request", accept}, {"reject_request", reject}, {"remove_friend", remove}};

} // namespace

reply friends_script(const site& at, const request& asked) {
    const std::string action = asked.field("action");
    if (action == "friends")
        return at.database.read([&](transaction& t) { return list_allies(t, asked); });
    if (action == "search_player")
        return at.database.read([&](transaction& t) { return search_player(t, asked); });
    for (const auto& [name, run] : changers)
        if (name == action)
            return apply(run, at, asked);
    return not_found();
}

} // namespace vx::web
