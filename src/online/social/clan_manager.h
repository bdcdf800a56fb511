// Fetches a clan's card and members, and sends its owner's changes.
#pragma once

#include "online/back_end.h"

namespace vx {

struct ClanData {
    std::string clan_uid;
    std::string displayname;
    std::string clan_owner; // an account id
    std::string owner_displayname;
    int win = 0, loose = 0;
    int pic = 0, bg_pic = 0; // from 1; a screen clamps them to the pictures that it has
    std::string details;     // the motto
    std::string created_at;
    int member_count = 0;
};

struct ClanMember {
    int uid = 0;
    std::string username; // an account id
    std::string displayname;
    int xp = 0, wincount = 0, loosecount = 0, playcount = 0;
    std::string clan_code, lastonline;
    int is_online = 0; // 1 online
};

struct ClanMembersData {
    std::vector<ClanMember> members;
    int count = 0;
};

// The last member reply that could be read, whatever its status.
struct ClanMembersResponse {
    std::string status, message;
    ClanMembersData data;
};

class ClanManager : public web_client {
public:
    using web_client::web_client;

    // The player's own clan. This, GetMyClanInfo and GetClanInfo go on to fetch the members.
    void start();
    void GetMyClanInfo(const std::string& player_username);
    void GetClanInfo(const std::string& clan_uid);
    void GetClanMembers(const std::string& clan_uid);
    // The fields are "displayname", "details", "pic" and "bg_pic"; only the owner may change them, and the
    // back end takes only the signed-in player's own account.
    void UpdateClanInfo(const std::string& clan_uid, const std::string& player_username,
                        const std::string& field, const std::string& value);

    std::optional<ClanData> currentClan;
    // Its members are sorted, those online first and then by experience, when they are shown.
    ClanMembersResponse currentClanMembers;
    event<> on_clan, on_members;

    bool is_clan_owner(const std::string& account_id) const;
    // In the message box, and in the log.
    void ShowMessage(const std::string& text) const;
    // "2026/03/21 18:05"; a text that is no date stays as it is.
    static std::string FormatDate(const std::string& text);

private:
    struct action;

    // The reply's `data`; or nothing, with the reason shown.
    // The whole reply, once it reads as an object, goes to `parsed` first.
    task<std::optional<json_value>> ask(const action* kind, http_fields fields,
                                        std::function<void(const json_value&)> parsed = {});
    routine fetch_own_clan(std::string player_username);
    routine fetch_clan(std::string clan_uid);
    routine fetch_members(std::string clan_uid);
    routine update(std::string clan_uid, std::string player_username, std::string field, std::string value);
    void take_clan(const json_value& record);
};

} // namespace vx
