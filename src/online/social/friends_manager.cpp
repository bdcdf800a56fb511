/*
 * Sends the ally requests to the back end and turns each reply into the two lists, a search result
 * or a line of text. Listing and searching each have their own slot, which holds one request at a
 * time, while the four changes towards another player share one coroutine that a constant record
 * steers. The replies all pass through one reader, which gives either an object or the message to
 * show. A change that touches the lists does not edit them here but has them fetched again.
 */
#include "online/social/friends_manager.h"

namespace vx {
namespace {

constexpr char no_access[] = "خطای دسترسی به سرور: ";
constexpr char unreadable[] = "خطای استخراج اطلاعات دریافتی: ";

pl_data_lite player_from(const json_value& record) {
    return {.username = record["username"].text(),
            .uniqe_code = record["invite_code"].text(),
            .name = record["displayname"].text(),
            .xp = record["xp"].integer()};
}

std::vector<pl_data_lite> players_from(const json_value& list) {
    std::vector<pl_data_lite> players;
    for (const json_value& record : list.items())
        players.push_back(player_from(record));
    return players;
}

// The reply's object; or nothing, with the message to show in `problem`.
std::optional<json_value> read(const http_reply& reply, const char* when_failed, const char* when_unreadable,
                               std::string& problem) {
    // Stands for a body that parses but is something else, such as the array [1].
    std::string reason = "not an object";
    auto record = json_value::parse(reply.body, &reason);
    if (reply.ok() && record && record->is_object())
        return record;
    // A failed request is reported as such even if its body could be parsed. On success `problem`
    // is left untouched, which fetch_lists relies on for its preset text.
    problem = reply.ok() ? when_unreadable + reason : when_failed + reply.error;
    return std::nullopt;
}

} // namespace

// What differs between the four changes. send_change keeps only a pointer to it while it waits for
// the reply, so each one must be static, not a local of the caller.
struct FriendsManager::change {
    const char* action;
    http_method method;
    const char* when_unreadable;
    const char* before_refusal;
    const char* when_done; // none shows the server's message
    bool changes_lists;
    bool logs_reply = false;
};

// A second press is refused, and the request under way is kept. The connecting text comes before
// the start, so that it cannot cover what the request itself shows.
void FriendsManager::start_alone(routine_slot& slot, routine request) {
    if (slot.running()) {
        show("هنوز درخواست قبلی تمام نشده");
        return;
    }
    show("در حال اتصال به سرور..");
    slot.restart(std::move(request));
}

void FriendsManager::GetFriendsList() {
    start_alone(listing, fetch_lists());
}

void FriendsManager::SearchPlayer(const std::string& code) {
    start_alone(searching, search(code));
}

routine FriendsManager::fetch_lists() {
    const auto request = host.get(
        web_script::friends,
        {{"action", "friends"}, {"username", host.account_id()}, {"sckey", host.address.keys.friends}});
    // Shown when the reply can be read but lacks a true "success"; for the other failures the
    // reader replaces it.
    std::string message = "دریافت لیست متحدین شکست خورد";
    const auto record =
        read(co_await host.send(request), "خطای دریافت اطلاعات از سرور: ", unreadable, message);
    if (!record || !(*record)["success"].flag()) {
        show(message);
        co_return;
    }
    // Both lists are replaced before the event, so a listener never sees a new one beside an old
    // one. A failed fetch has returned by now and leaves them as they were.
    list_freinds = players_from((*record)["friends"]);
    list_reqfreinds = players_from((*record)["friend_requests"]);
    show("لیست متحدین با موفقیت به روز شد");
    on_lists_changed();
}

routine FriendsManager::search(std::string code) {
    const auto request =
        host.get(web_script::friends,
                 {{"action", "search_player"}, {"search", code}, {"sckey", host.address.keys.friends}});
    std::string message;
    const auto record = read(co_await host.send(request), no_access, "اطلاعات دریافتی صحیح نیست: ", message);
    if (record && (*record)["success"].flag()) {
        on_search_result(player_from((*record)["player"]));
        show("جستجو با موفقیت پایان یافت");
    } else {
        // Raised for failures too, so that a listener can drop an earlier result.
        on_search_result(std::nullopt);
        show(record ? (*record)["message"].text() : message);
    }
}

void FriendsManager::SendFriendRequest(const std::string& other, answer_line answer) {
    static constexpr change kind{
        "add_friend", http_method::post, "خطای استخراج اطلاعات: ", "", nullptr, false};
    run(send_change(&kind, other, std::move(answer)));
}

void FriendsManager::AcceptFriendRequest(const std::string& other) {
    static constexpr change kind{"accept_request", http_method::post, unreadable, "خطا: ", nullptr, true};
    run(send_change(&kind, other));
}

void FriendsManager::RejectFriendRequest(const std::string& other) {
    static constexpr change kind{
        "reject_request", http_method::remove, unreadable, "خطا: ", nullptr, true, true};
    run(send_change(&kind, other));
}

void FriendsManager::RemoveFriend(const std::string& other) {
    static constexpr change kind{
        "remove_friend",        http_method::remove,           "خطای پردازش اطلاعات دریافتی: ",
        "حذف متحد انجام نشد: ", "حذف متحد با موفقیت انجام شد", true};
    run(send_change(&kind, other));
}

// `other` and `answer` are taken by value because they are needed after the wait, when the
// caller's strings may be gone.
routine FriendsManager::send_change(const change* kind, std::string other, answer_line answer) {
    const auto say = [&](const std::string& text) { answer ? answer(text) : show(text); };
    const auto address =
        host.get(web_script::friends, {{"action", kind->action}, {"sckey", host.address.keys.friends}});
    // The action and the key travel in the address and the two accounts in the JSON body, for
    // removals as well as posts.
    const auto pair =
        json_value::object({{"player_username", host.account_id()}, {"friend_username", other}});
    const auto request = http_request::json(address.url, pair.dump(), kind->method);
    std::string problem;
    const http_reply reply = co_await host.send(request);
    // Logged before it is read, so that an unreadable body is in the log too.
    if (kind->logs_reply)
        host.log(reply.body);
    const auto record = read(reply, no_access, kind->when_unreadable, problem);
    if (!record) {
        say(problem);
    } else if (!(*record)["success"].flag()) {
        say(kind->before_refusal + (*record)["message"].text());
    } else {
        say(kind->when_done ? kind->when_done : (*record)["message"].text());
        // Accepting, rejecting and removing come here; sending a request leaves the player's own
        // lists as they are.
        if (kind->changes_lists)
            GetFriendsList();
    }
}

} // namespace vx
