/*
 * Keeps the player's friend lists and the dot for waiting requests in step with the server. The
 * constructor registers a handler for each message, and most of these write into the lists of
 * `FriendsManager`. Raising `on_lists_changed` then works out the dot again from the waiting
 * requests. The other methods send the player's own wishes, some over the connection and some
 * through `FriendsManager`.
 */
#include "match/social/ally_link.h"

#include <algorithm>

#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/json.h"
#include "protocol/messages.h"

namespace vx {
namespace {

// Every entry of the player's account takes the record; a player who has none gets one.
void replace_or_append(std::vector<pl_data_lite>& list, const pl_data_lite& player) {
    // The loop goes on after a match, so that duplicates don't keep an old record: in a list of A,
    // B, A, a new A replaces both and nothing is added.
    bool replaced = false;
    for (pl_data_lite& entry : list)
        if (entry.username == player.username)
            entry = player, replaced = true;
    if (!replaced)
        list.push_back(player);
}

} // namespace

ally_link::ally_link(server_base& owner) : match_part(owner) {
    auto& link = sv.connection;
    FriendsManager& friends = online.friends_mngr;
    // The handlers take a copy of this lambda, which ends with the constructor. `friends` refers
    // to the manager itself, which must outlive them.
    const auto take_request = [this, &friends](const pl_data_lite& player) {
        replace_or_append(friends.list_reqfreinds, player);
        lists_changed();
    };
    // Each message brings one player, so a list of requests builds up entry by entry. It is taken
    // in a battle too, unlike a prompt.
    link.on<to_client::yourlistreg>([this, take_request](auto& m) {
        addmsg("recive list req: " + to_json(m.player));
        take_request(m.player);
    });
    // What would only be drawn in the menu is left alone in a battle.
    link.on<to_client::prompt_req>([this, take_request](auto& m) {
        if (in_menu())
            take_request(m.player);
    });
    link.on<to_client::yourfrlist>([&friends](auto& m) {
        auto& allies = friends.list_freinds;
        // A known ally is only marked as online and keeps the rest of the entry. An unknown one is
        // added from the message.
        const auto known = std::ranges::find(allies, m.player.username, &pl_data_lite::username);
        (known != allies.end() ? *known : allies.emplace_back(m.player)).is_online = true;
    });
    link.on<to_client::promptacceptfreind>([this, &friends](auto& m) {
        if (!in_menu())
            return;
        sv.show_msg(m.player.name + " درخواست دوستی شما رو قبول کرد ");
        replace_or_append(friends.list_freinds, m.player);
        // Only the allies' list has changed: the request dot stays as the server last set it.
        const bool dot = have_fr_req;
        // This call works out the dot from the waiting requests. If the server had set it while
        // that list was still empty, it would go out here, hence the saved value.
        lists_changed();
        have_fr_req = dot;
    });
    link.on<to_client::chk_have_frreq>([this](auto& m) {
        addmsg("recive data chk have fr req");
        // Without the check for an empty account, such an answer would match whenever the player's
        // own account is empty as well.
        if (!m.account.empty() && m.account == account() && in_menu())
            have_fr_req = m.has_requests;
    });
    link.on<to_client::searchresult>([this, &friends](auto& m) {
        // The result is passed on even when no player was found, and in a battle too. Only the
        // message about it is kept to the menu.
        friends.on_search_result(m.player);
        if (!m.player && in_menu())
            sv.show_msg("جستجو نتیجه ای نداشت");
    });

    // The dot goes out when the request list is cleared for a reload, and comes back with the
    // first entry that arrives.
    friends.on_lists_changed.subscribe(*this,
                                       [this, &friends] { have_fr_req = !friends.list_reqfreinds.empty(); });
}

bool ally_link::in_menu() const {
    return !sv.setup.game_ready;
}

void ally_link::lists_changed() {
    online.friends_mngr.on_lists_changed();
}

void ally_link::send_reg_online_frlist() {
    if (refuse_guest())
        return;
    sv.connection.send(to_server::sendregfrlist{account()});
    addmsg("send msg reg fr list");
}

void ally_link::send_reg_chk_have_fr_req() {
    sv.connection.send(to_server::chk_have_frreq{account()});
    addmsg("send msg chk have fr request");
}

void ally_link::send_reg_getlistreqfriend() {
    // Unsent, the old list stays: nothing would fill it again.
    if (!sv.connection.send(to_server::getmylistreq{account()}))
        return;
    // The answers only replace or add entries, so without this a request that no longer exists
    // would stay in the list. Listeners are told at once, and see an empty list until the answers
    // come.
    online.friends_mngr.list_reqfreinds.clear();
    lists_changed();
    addmsg("send msg reg list");
}

void ally_link::refresh() {
    send_reg_online_frlist();
    send_reg_getlistreqfriend();
}

void ally_link::send_acceptfriend(const std::string& requester) {
    sv.connection.send(to_server::sendacceptfriend{account(), requester});
    addmsg("send msg accept");
    // The lists are asked for after the answer has been sent, so that what comes back can already
    // take it into account.
    refresh();
}

void ally_link::send_rejfriend(const std::string& requester) {
    sv.connection.send(to_server::sendrejectfreind{account(), requester});
    addmsg("send msg reject");
    refresh();
}

void ally_link::send_remove_fr(const std::string& ally) {
    sv.connection.send(to_server::sendremovefr{account(), ally});
    addmsg("send msg remove fr");
}

void ally_link::send_fr_req(const std::string& other) {
    if (refuse_guest())
        return;
    // A request to oneself stops here with a message and never reaches `FriendsManager`.
    if (other == account())
        sv.show_msg("نمیتوانید برای خودتان دعوت دوستی ارسال کنید");
    else
        online.friends_mngr.SendFriendRequest(other);
}

void ally_link::send_link(const std::string& old_account, const std::string& new_account) {
    if (!sv.connection.connected_to_sv())
        sv.connection.Login();
    sv.connection.send(to_server::link{old_account, new_account});
    addmsg("send msg link");
}

bool ally_link::chkin_friend(const std::string& other) const {
    return std::ranges::count(online.friends_mngr.list_freinds, other, &pl_data_lite::username) > 0;
}

// True means that the request counts as made. That includes a computer player, to whom nothing is
// sent, so the caller sees no difference. Guests, the player's own seat and seats outside the room
// give false.
bool ally_link::send_fr_req_with_nm(int index) {
    // The cast turns a negative index into a huge one, so -1 is refused by the same comparison as
    // an index past the end.
    if (online.host.is_guest() || std::size_t(index) >= match.room.players.size())
        return false;
    const std::string& other = match.room.players[index].username;
    if (other == account())
        return false;
    // The answer comes later, through `on_request_answer`, and not from the value returned here.
    if (!is_computer_player(other))
        online.friends_mngr.SendFriendRequest(other,
                                              [this](const std::string& text) { on_request_answer(text); });
    return true;
}

void ally_link::send_search_pl(const std::string& text) {
    online.friends_mngr.SearchPlayer(text);
}

} // namespace vx
