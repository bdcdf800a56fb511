/*
 * Answers clients' ally messages from the directory and passes ally news to players. Apart from
 * the link message, the handlers go through state.ask in two steps: the first function queries or
 * changes the directory, the second takes the result along with the session and sends whatever
 * follows from it. Who is online is looked up in the relay state when a result is handled, not
 * taken from the directory.
 */
#include "server/relay/ally_service.h"

#include <spdlog/spdlog.h>

#include "protocol/messages.h"

namespace vx::relaying {

ally_service::ally_service(relay_state& state, client_router& router) : state(state) {
    router.on<to_server::sendregfrlist>([this](session& from, auto&) { send_online_allies(from); });
    router.on<to_server::getmylistreq>([this](session& from, auto&) { send_requests(from); });
    router.on<to_server::chk_have_frreq>([this](session& from, auto&) { send_has_requests(from); });
    router.on<to_server::sendacceptfriend>([this](session& from, auto& m) { accept(from, m.other); });
    router.on<to_server::sendrejectfreind>(
        [this](session& from, auto& m) { change(from, &directory::reject_ally, m.other); });
    router.on<to_server::sendremovefr>(
        [this](session& from, auto& m) { change(from, &directory::remove_ally, m.other); });
    // A guest holds no allies here, so a link moves nothing; it is only checked and kept in the log.
    router.on<to_server::link>([this](session& from, auto& m) {
        // For a sender on account A, a link from B to A is logged, while one from A to A, from an
        // empty name or to a third account is refused.
        if (m.new_account != from.account() || m.old_account.empty() || m.old_account == m.new_account)
            return this->state.refuse(from, "a link must lead from another account to the sender's");
        spdlog::info("game server: connection {} links {} to its account", from.id, m.old_account);
    });
}

void ally_service::requested(pl_data_lite by, const std::string& to) {
    by.is_online = state.online(by.username) != nullptr;
    state.send(to, to_client::prompt_req{by});
}

void ally_service::accepted(pl_data_lite by, const std::string& requester) {
    by.is_online = state.online(by.username) != nullptr;
    state.send(requester, to_client::promptacceptfreind{by});
}

void ally_service::send_online_allies(session& client) {
    state.ask(
        client, [account = client.account()](directory& d) { return d.allies_of(account); },
        [this](session& to, const std::vector<std::string>& allies) {
            // The directory gives bare account names, so the player data comes from the ally's
            // live session. Offline allies are skipped, and with none online the client gets no
            // message.
            for (const std::string& account : allies)
                if (const session* ally = state.online(account))
                    state.send(to, to_client::yourfrlist{ally->profile.player});
        });
}

void ally_service::send_requests(session& client) {
    state.ask(
        client, [account = client.account()](directory& d) { return d.ally_requests_to(account); },
        [this](session& to, const std::vector<pl_data_lite>& requests) {
            // Copied because the answer is const and is_online must be set here. Unlike in the
            // ally list, offline requesters are sent too.
            for (pl_data_lite requester : requests) {
                requester.is_online = state.online(requester.username) != nullptr;
                state.send(to, to_client::yourlistreg{requester});
            }
        });
}

void ally_service::send_has_requests(session& client) {
    state.ask(
        client, [account = client.account()](directory& d) { return !d.ally_requests_to(account).empty(); },
        [this](session& to, bool any) {
            state.send(to, to_client::chk_have_frreq{to.account(), any});
        });
}

void ally_service::accept(session& client, const std::string& requester) {
    state.ask(
        client,
        [account = client.account(), requester](directory& d) { return d.accept_ally(account, requester); },
        [this, requester](session& by, bool was_asked) {
            // False means there was no such request, so a made-up acceptance brings the named
            // player no news.
            if (was_asked)
                accepted(by.profile.player, requester);
        });
}

void ally_service::change(session& client, void (directory::*operation)(std::string_view, std::string_view),
                          const std::string& other) {
    state.ask(
        client,
        [account = client.account(), operation, other](directory& d) {
            (d.*operation)(account, other);
            // The operation returns nothing, but ask hands a result to its second function, so
            // true merely fills that place.
            return true;
        },
        [](session&, bool) {});
}

} // namespace vx::relaying
