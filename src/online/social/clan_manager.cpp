/*
 * Fetches the player's clan, any other clan and its members, and sends changes to a clan. The
 * requests share ask, which sends them, logs them and shows the failures, so a caller has only the
 * successful answer to handle. The calls form a chain: an update fetches the clan again, and a
 * clan that arrives fetches its members. The results stay in currentClan and currentClanMembers,
 * which are filled before on_clan and on_members are raised.
 */
#include "online/social/clan_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "protocol/date_time.h"

namespace vx {

// What sets one request apart from another: its name for the back end and the texts for its log
// lines and failures. The default prefix for refusals is replaced only by the member list.
struct ClanManager::action {
    const char* name;
    const char* when_unreadable;
    const char* refusal_log;
    const char* sending_log;
    const char* reply_log;
    const char* before_refusal = "خطا: ";
};

// Returns the "data" member of a successful reply, or nullopt once the failure has been logged and
// shown. `kind` is held as a pointer across the wait, so it must outlive the request; callers pass
// a static constant.
task<std::optional<json_value>> ClanManager::ask(const action* kind, http_fields fields,
                                                 std::function<void(const json_value&)> parsed) {
    fields.emplace(fields.begin(), "action", kind->name);
    // The log shows the address without the key's value.
    host.log(kind->sending_log + host.get(web_script::clan, fields).url);
    fields.emplace(fields.begin(), "sckey", host.address.keys.clan);
    http_request request = host.get(web_script::clan, fields);
    request.time_out = 10s;
    const http_reply reply = co_await host.send(request);
    if (reply.ok())
        host.log(kind->reply_log + reply.body);

    // Stands when the text is valid JSON but not an object, a case in which the parser has no
    // error to report.
    std::string reason = "not an object";
    const json_value record = json_value::parse(reply.body, &reason).value_or(json_value());
    // Runs before the status is looked at, so `parsed` also receives the records of refused
    // requests.
    if (reply.ok() && record.is_object() && parsed)
        parsed(record);
    // The order matters: a failed request may have no readable body, and the status means
    // something only in an object.
    if (!reply.ok()) {
        log_error(host.world, "Network error: " + reply.error);
        ShowMessage("خطا در ارتباط با سرور");
    } else if (!record.is_object()) {
        log_error(host.world, "JSON Parse Error: " + reason);
        ShowMessage(kind->when_unreadable);
    } else if (record["status"].text() != "success") {
        log_error(host.world, kind->refusal_log + record["message"].text());
        ShowMessage(kind->before_refusal + record["message"].text());
    } else {
        co_return record["data"];
    }
    co_return std::nullopt;
}

void ClanManager::start() {
    GetMyClanInfo(host.account_id());
}

void ClanManager::GetMyClanInfo(const std::string& player_username) {
    run(fetch_own_clan(player_username));
}

void ClanManager::GetClanInfo(const std::string& clan_uid) {
    run(fetch_clan(clan_uid));
}

void ClanManager::GetClanMembers(const std::string& clan_uid) {
    run(fetch_members(clan_uid));
}

void ClanManager::UpdateClanInfo(const std::string& clan_uid, const std::string& player_username,
                                 const std::string& field, const std::string& value) {
    run(update(clan_uid, player_username, field, value));
}

// The text parameters of these routines are taken by value, since the routine may go on after the
// caller's strings are gone.
routine ClanManager::fetch_own_clan(std::string player_username) {
    static constexpr action kind{"get_my_clan", "خطا در پردازش اطلاعات",
                                 "Failed to get my clan: ", "Fetching my clan info: ", "My clan response: "};
    const http_fields fields{{"player_username", player_username}};
    const auto data = co_await ask(&kind, fields);
    // Having data but no clan is a normal answer and gets its own message. Without data, ask has
    // already shown the reason.
    if (data && (*data)["in_clan"].flag())
        take_clan((*data)["clan"]);
    else if (data)
        ShowMessage("شما در کلنی عضو نیستید");
}

routine ClanManager::fetch_clan(std::string clan_uid) {
    static constexpr action kind{"get_clan_info", "خطا در پردازش اطلاعات کلن",
                                 "Failed to get clan info: ", "Fetching clan info: ", "Clan info response: "};
    const http_fields fields{{"clan_uid", clan_uid}};
    // Here "data" is the clan itself, whereas the request for the player's own clan wraps it in a
    // "clan" member.
    if (const auto data = co_await ask(&kind, fields))
        take_clan(*data);
}

// Replaces the whole clan, whether it is the player's own or another one. on_clan comes before the
// member request, so the clan can be shown without waiting for the list.
void ClanManager::take_clan(const json_value& record) {
    currentClan = {.clan_uid = record["clan_uid"].text(),
                   .displayname = record["displayname"].text(),
                   .clan_owner = record["clan_owner"].text(),
                   .owner_displayname = record["owner_displayname"].text(),
                   .win = record["win"].integer(),
                   .loose = record["loose"].integer(),
                   .pic = record["pic"].integer(),
                   .bg_pic = record["bg_pic"].integer(),
                   .details = record["details"].text(),
                   .created_at = record["created_at"].text(),
                   .member_count = record["member_count"].integer()};
    on_clan();
    // Without an identifier there is nothing to ask the members of.
    if (!currentClan->clan_uid.empty())
        GetClanMembers(currentClan->clan_uid);
}

routine ClanManager::fetch_members(std::string clan_uid) {
    static constexpr action kind{
        "get_clan_members",        "خطا در پردازش لیست اعضا", "Failed to get clan members: ",
        "Fetching clan members: ", "Clan members response: ", "خطا در دریافت اعضا: "};
    const http_fields fields{{"clan_uid", clan_uid}};
    // Passed to ask as `parsed`, because the status and message are kept too, and ask returns only
    // "data". A refused reply therefore also replaces the stored record.
    const auto keep = [this](const json_value& record) {
        const json_value& data = record["data"];
        // Assigning a fresh record empties the old member list, so the loop below does not append
        // to it.
        currentClanMembers = {.status = record["status"].text(),
                              .message = record["message"].text(),
                              .data = {.count = data["count"].integer()}};
        for (const json_value& member : data["members"].items())
            currentClanMembers.data.members.push_back({.uid = member["uid"].integer(),
                                                       .username = member["username"].text(),
                                                       .displayname = member["displayname"].text(),
                                                       .xp = member["xp"].integer(),
                                                       .wincount = member["wincount"].integer(),
                                                       .loosecount = member["loosecount"].integer(),
                                                       .playcount = member["playcount"].integer(),
                                                       .clan_code = member["clan_code"].text(),
                                                       .lastonline = member["lastonline"].text(),
                                                       .is_online = member["is_online"].integer()});
    };
    if (!co_await ask(&kind, fields, keep))
        co_return;
    // Members who are online come first, and within each group those with more experience: one
    // online with 100 stands above one offline with 9000. Equal members keep the order received.
    std::ranges::stable_sort(currentClanMembers.data.members, std::greater(),
                             [](const ClanMember& member) { return std::pair(member.is_online, member.xp); });
    on_members();
}

routine ClanManager::update(std::string clan_uid, std::string player_username, std::string field,
                            std::string value) {
    static constexpr action kind{"update_clan", "خطا در پردازش پاسخ",
                                 "Failed to update clan: ", "Updating clan info: ", "Update clan response: "};
    const http_fields fields{
        {"clan_uid", clan_uid}, {"player_username", player_username}, {"field", field}, {"value", value}};
    const auto data = co_await ask(&kind, fields);
    // A refused or failed update has already been reported by ask, and the clan held here stays as
    // it was.
    if (!data)
        co_return;
    ShowMessage("کلن با موفقیت بهروز شد");
    // The reply's data is not used; fetching the clan again shows what the back end now holds, and
    // brings the members with it.
    if (!clan_uid.empty())
        GetClanInfo(clan_uid);
}

void ClanManager::ShowMessage(const std::string& text) const {
    show(text);
    host.log(text);
}

// False until a clan has arrived. The empty test keeps a missing account from matching a clan
// whose owner is empty.
bool ClanManager::is_clan_owner(const std::string& account_id) const {
    return currentClan && !account_id.empty() && account_id == currentClan->clan_owner;
}

// A text that cannot be read as a time is returned unchanged. Otherwise the first 16 characters
// are kept, the length of the pattern, which ends at the minutes, and dashes become slashes.
std::string ClanManager::FormatDate(const std::string& text) {
    const auto time = parse_date_time(text);
    if (!time)
        return text;
    std::string shown = format_date_time(*time).substr(0, std::string_view("yyyy/MM/dd HH:mm").size());
    std::ranges::replace(shown, '-', '/');
    return shown;
}

} // namespace vx
