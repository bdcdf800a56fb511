#include "server/relay/relay_hub.h"

#include "protocol/connection_notice.h"
#include "protocol/server_messages.h"

#include <fmt/core.h>

namespace vx::relaying {
namespace {

using namespace std::chrono_literals;

constexpr auto sweep_period = 250ms;
// A game connects again at once, so this is also how often a refused player sees the refusal.
constexpr auto registration_limit = 30s;
// How long a ban, a new name or a changed setting takes to reach a player who stays connected.
constexpr auto refresh_period = 30s;
constexpr std::size_t max_backlog = 64;

void adopt_profile(session& client, const account_profile& profile) {
    client.profile = profile;
    client.profile.player.conn_id = wire_id(client.id);
    client.profile.player.is_online = true;
}

} // namespace

relay_hub::relay_hub(relay_options options, transport& network, directory& accounts, errand_queue& errands,
                     date_time now, std::vector<std::uint16_t> ports)
    : state{std::move(options), network, accounts, errands, now}, swept_at(now), settings_read_at(now),
      lanes_swept_at(std::max<std::size_t>(ports.size(), 1), now) {
    state.ports = std::move(ports);
}

void relay_hub::connected(connection_id id, std::uint32_t cookie) {
    check_later(state.sessions[id] = {.id = id, .checked_at = state.now, .cookie = cookie});
    state.network.send(id, connection_notice{connection_notice::kind::your_id, wire_id(id)}.encode(),
                       send_mode::notice);
}

void relay_hub::received(connection_id id, byte_view packet) {
    const auto found = state.sessions.find(id);
    if (found == state.sessions.end())
        return;
    session& client = found->second;

    const traffic kind = traffic_of(message_number(packet));
    if (packet.size() > max_message_size) {
        state.refuse(client, "too long");
    } else if (!client.limiter.allow(kind, state.now)) {
        if (kind == traffic::command)
            state.close(client, "too many commands");
        else
            state.refuse(client, "too many messages");
    } else if (client.stage == session_stage::registered) {
        handle(client, packet);
    } else if (client.stage == session_stage::connected) {
        begin_registration(client, packet);
    } else if (client.backlog.size() < (kind == traffic::stream ? max_backlog / 4 : max_backlog)) {
        // The positions of a big army must not crowd out the commands behind them.
        client.backlog.emplace_back(packet.begin(), packet.end());
    } else {
        state.refuse(client, "not registered");
    }
    end_closing_sessions();
}

bool relay_hub::pass_on(connection_id id, byte_view packet) {
    using enum ClientToServerId;
    const auto number = static_cast<ClientToServerId>(message_number(packet));
    switch (number) {
    case send_data_card:
    case send_builder_item:
    case send_money:
    case sendmoneyally:
    case reqmoneyally:
    case send_dataskin:
    case send_datasticker:
    case send_pointer:
    case send_time:
    case client_to_sv_explode:
    case client_to_sv_explode_airplane:
    case client_to_sv_disable_obj:
    case client_to_sv_pos_rot:
    case client_to_sv_pos_rot_tanker:
    case client_to_sv_oil_owner:
    case client_to_sv_zone_owner:
    case client_to_sv_pl_oil:
    case client_to_sv_pl_zone:
    case client_to_sv_msg_recive:
        break;
    default:
        return false;
    }
    const auto found = state.sessions.find(id);
    if (found == state.sessions.end() || found->second.stage != session_stage::registered)
        return false;
    session& client = found->second;
    // Another socket's thread may be changing a match of its own, so nothing of the match is read before its
    // port, which never changes.
    place sender = state.rooms.place_of(client.account());
    if (!sender || state.lane_of(*sender.in) != state.lane_of(id))
        return false;
    // Every message of a match but an acknowledgement begins with its room's id. Its relay changes nothing
    // but the seat's first message of the battle, which is left for `received`.
    if (number != client_to_sv_msg_recive) {
        std::string room_id;
        wire_reader(packet.subspan(2))(room_id);
        sender = state.rooms.place_of(client.account(), room_id);
    }
    if (!sender || !sender.at->in_battle || sender.in->stage != room_stage::running)
        return false;
    const traffic kind = traffic_of(message_number(packet));
    if (client.limiter.allow(kind, state.now))
        handle(client, packet);
    else if (kind == traffic::command)
        return false; // which closes the connection
    else
        state.refuse(client, "too many messages");
    return true;
}

void relay_hub::disconnected(connection_id id) {
    const auto found = state.sessions.find(id);
    if (found == state.sessions.end())
        return;
    const session& client = found->second;
    // A connection that a newer one has replaced no longer stands for its account.
    if (state.online(client.account()) == &client) {
        tell_room_left(client);
        state.registered.erase(client.account());
        judge.player_disconnected(client.account());
    }
    state.sessions.erase(found);
}

// The others of the player's room hear that its connection has gone.
void relay_hub::tell_room_left(const session& client) {
    const place held = state.rooms.place_of(client.account());
    if (!held)
        return;
    const bytes notice = connection_notice{connection_notice::kind::client_left, wire_id(client.id)}.encode();
    for (const seat& each : held.in->seats)
        if (const session* other = state.online(each.account()); other && other != &client)
            state.network.send(other->id, notice, send_mode::notice);
}

bool relay_hub::give_up_place(connection_id id) {
    const auto found = state.sessions.find(id);
    if (found == state.sessions.end() || found->second.stage == session_stage::closing)
        return false;
    session& client = found->second;
    // A player who searches, waits in a room or plays would lose its match; one in the menu connects again
    // when it next needs the server.
    if (client.stage == session_stage::registered && state.rooms.place_of(client.account()))
        return false;
    state.close(client, "a newcomer needs its place, and its address holds the most");
    end_closing_sessions();
    return true;
}

bool relay_hub::registered(connection_id id) const {
    const auto found = state.sessions.find(id);
    return found != state.sessions.end() && found->second.stage == session_stage::registered;
}

void relay_hub::advance(date_time now) {
    state.now = now;
    state.errands.deliver_replies();
    if (now - swept_at >= sweep_period) {
        swept_at = now;
        judge.sweep();
        sweep_sessions();
    }
    if (now - settings_read_at >= refresh_period) {
        settings_read_at = now;
        settings.refresh();
    }
    end_closing_sessions();
}

void relay_hub::advance_lane(std::size_t lane) {
    if (lane >= lanes_swept_at.size() || state.now - lanes_swept_at[lane] < sweep_period)
        return;
    lanes_swept_at[lane] = state.now;
    judge.sweep_matches(lane);
}

void relay_hub::begin_registration(session& client, byte_view packet) {
    const auto request = decode<to_server::register_>(packet);
    if (!request)
        return state.refuse(client, "not registered");
    client.stage = session_stage::proving;
    state.ask(
        client,
        [request, cookie = client.cookie](directory& d) {
            bool banned = false;
            auto admitted = d.authenticate(request->player.username, request->pass, cookie, &banned);
            return std::pair{std::move(admitted), banned};
        },
        [this, request](session& applicant, const std::pair<std::optional<admission>, bool>& answer) {
            const auto& [admitted, banned] = answer;
            if (admitted)
                return complete_registration(applicant, *admitted, *request);
            state.refuse(applicant, banned ? "its account or device is banned" : "its login was refused");
            // Signing in again would not help a banned player, whose ban may have come while it played.
            state.alert(applicant, banned ? "حساب شما مسدود شده است"
                                          : "ورود به سرور بازی پذیرفته نشد. لطفا دوباره وارد حساب خود شوید");
        });
}

void relay_hub::complete_registration(session& client, const admission& admitted,
                                      const to_server::register_& request) {
    adopt_profile(client, admitted.profile);
    client.stage = session_stage::registered;
    client.sign_in = admitted.sign_in;
    // After a cut, the game is often back before the old connection has timed out.
    if (session* former = std::exchange(state.registered[client.account()], &client))
        state.close(*former, "its account has connected again");

    // A game that comes back to its seat gets all that the seat held before any answer to what it asks now:
    // the answer tells it which of its own commands never got here.
    state.send(client, to_client::registered{state.options.newest_app_version});
    judge.player_connected(client, request.in_room);
    // A game that has left its search is in the menu, even while its seat in a match is kept.
    if (!request.in_room || !state.in_match(client.account())) {
        settings.update(client, request.settings_version);
        chat.send_recent_lines(client);
    }
    for (const bytes& packet : std::exchange(client.backlog, {}))
        handle(client, packet);
}

void relay_hub::handle(session& client, byte_view packet) {
    const routing outcome = router.dispatch(packet, client);
    if (outcome != routing::handled)
        state.refuse(client, fmt::format("message {} is {}", message_number(packet),
                                         outcome == routing::unknown ? "not served" : "malformed"));
}

// Both limits are 30 s, so the session that is due first is the one checked longest ago.
static_assert(registration_limit == refresh_period);

void relay_hub::sweep_sessions() {
    while (!checks.empty() && state.now - checks.front().first >= refresh_period) {
        const auto [checked_at, id] = checks.front();
        checks.pop_front();
        const auto found = state.sessions.find(id);
        if (found == state.sessions.end() || found->second.checked_at != checked_at)
            continue;
        session& client = found->second;
        if (client.stage == session_stage::registered)
            check_account_again(client);
        else
            state.close(client, "it did not register");
    }
}

void relay_hub::check_later(const session& client) {
    checks.emplace_back(client.checked_at, client.id);
}

void relay_hub::check_account_again(session& client) {
    client.checked_at = state.now;
    check_later(client);
    state.ask(
        client,
        [account = client.account(), sign_in = client.sign_in](directory& d) {
            return d.recheck(account, sign_in);
        },
        [this](session& checked, const std::optional<account_profile>& profile) {
            if (profile)
                adopt_profile(checked, *profile);
            else
                state.close(checked, "its login is no longer valid");
        });
}

void relay_hub::end_closing_sessions() {
    for (const connection_id id : std::exchange(state.closing, {})) {
        state.network.close(id);
        disconnected(id);
    }
}

} // namespace vx::relaying
