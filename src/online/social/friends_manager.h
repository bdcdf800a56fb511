// The player's allies and the requests that they have received.
#pragma once

#include <functional>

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

    // Each takes the other player's account id. A request sent from a battle gives its outcome to
    // `answer`, since no menu is there to show it.
    using answer_line = std::function<void(const std::string&)>;
    void SendFriendRequest(const std::string& other, answer_line answer = {});
    void AcceptFriendRequest(const std::string& other);
    void RejectFriendRequest(const std::string& other);
    void RemoveFriend(const std::string& other);

private:
    struct change;

    void start_alone(routine_slot& slot, routine request);
    routine fetch_lists();
    routine search(std::string code);
    routine send_change(const change* kind, std::string other, answer_line answer = {});

    routine_slot listing, searching;
};

} // namespace vx
