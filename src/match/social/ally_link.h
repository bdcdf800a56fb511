// The game server's side of alliances: who is online, and requests and answers as they happen. It merges them
// into the lists of `FriendsManager`, and raises that one's `on_lists_changed` and `on_search_result`.
#pragma once

#include "match/match_part.h"

namespace vx {

class ally_link : public match_part {
public:
    explicit ally_link(server_base& sv);

    // Asks which allies are online.
    void send_reg_online_frlist();
    // Asks for the pending requests anew.
    void send_reg_getlistreqfriend();
    // Asks whether requests wait; nothing in the game asks this by itself.
    void send_reg_chk_have_fr_req();
    // For the menu's alert dot.
    bool have_fr_req = false;

    // Each takes the other player's account id.
    void send_acceptfriend(const std::string& requester);
    void send_rejfriend(const std::string& requester);
    void send_remove_fr(const std::string& ally);
    void send_fr_req(const std::string& other);
    bool chkin_friend(const std::string& other) const;

    // For the result screen's row of a room slot. True when the row is to say that the request was sent.
    bool send_fr_req_with_nm(int index);
    // The allies service's answer to such a request, for the battle's status line.
    event<const std::string&> on_request_answer;
    void send_search_pl(const std::string& text);
    // Tells the server that a guest's account has become this one.
    void send_link(const std::string& old_account, const std::string& new_account);

private:
    void refresh();
    bool in_menu() const;
    void lists_changed();
};

} // namespace vx
