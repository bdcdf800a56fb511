// The player's allies and the requests that they have received.
#pragma once

#include "online/back_end.h"
#include "protocol/lobby.h"

namespace vx {

class FriendsManager : public web_client {
public:
    using web_client::web_client;

    // Replaced by each list reply, with nobody online. The game server's news is merged in by whoever
    // receives it, who then raises `on_lists_changed` too.
    std::vector<pl_data_lite> list_freinds, list_reqfreinds;
    event<> on_lists_changed;
    // Nothing when the search failed, for whatever reason.
    event<const std::optional<pl_data_lite>&> on_search_result;

    void GetFriendsList();
    void SearchPlayer(const std::string& code);

    // Each takes the other player's account id.
    void SendFriendRequest(const std::string& other);
    void AcceptFriendRequest(const std::string& other);
    void RejectFriendRequest(const std::string& other);
    void RemoveFriend(const std::string& other);

private:
    struct change;

    void start_alone(routine_slot& slot, routine request);
    routine fetch_lists();
    routine search(std::string code);
    routine send_change(const change* kind, std::string other);

    routine_slot listing, searching;
};

} // namespace vx
