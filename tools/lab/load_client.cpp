/*
 * Runs one scripted client of the game server on an ENet host of its own, and adds what it
 * measures to the tally it was given. Control enters through service(), which finishes the knock
 * that opens a connection, drains the waiting events and hands packets to receive(). That answers
 * the server and carries the client from the lobby to a room and on to a running match.
 * seek_match() is to be repeated until is_playing(), because it asks for the room state that
 * receive() acts on. The command methods queue a message and flush it at once, but without a peer
 * the message is dropped silently.
 */
#include "lab/load_client.h"

#include "protocol/codec.h"
#include "protocol/enet_backoff.h"
#include "protocol/enet_knock.h"
#include "protocol/game_pass.h"
#include "protocol/messages.h"

#include <enet/enet.h>

#include <charconv>

#include <fmt/format.h>
#include <utility>

namespace vx::lab {

using std::chrono::steady_clock;

load_client::load_client(const std::string& source, std::uint16_t port, std::string account,
                         std::string token, load_tally& tally)
    : account(std::move(account)), token(std::move(token)), tally(tally) {
    // Port 0 lets the system choose a free port, so many clients can speak from the same source
    // address.
    ENetAddress own{.port = 0};
    if (enet_address_set_host_ip(&own, source.c_str()) != 0)
        throw std::runtime_error("not an address: " + source);
    // The host has room for a single peer, so the lobby connection must be gone before the one to
    // the battle port can begin. The two zeros leave the bandwidth unlimited.
    host = enet_host_create(&own, 1, channel_count, 0, 0);
    if (!host)
        throw std::runtime_error("cannot open another socket; raise the limit with ulimit -n");
    ENetAddress address{.port = port};
    enet_address_set_host_ip(&address, "127.0.0.1");
    knocking = std::make_unique<knock::knocking_connect>(*host, address, channel_count);
    // Only the first step is taken here; service() repeats it until a peer comes back.
    knocking->step();
}

load_client::~load_client() {
    enet_host_destroy(host);
}

int load_client::socket() const {
    return host->socket;
}

// The message type decides how it travels: reliable ones go in order on their own channel, the
// others unsequenced, so a late one is neither held back nor sent again.
void load_client::send(const auto& message) {
    if (!peer)
        return;
    const bytes data = encode(message);
    const bool reliable = message.mode == send_mode::reliable;
    ENetPacket* packet = enet_packet_create(
        data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    // ENet takes ownership of the packet only when the send succeeds; after a failure it is still
    // ours to free.
    if (enet_peer_send(peer, reliable ? reliable_channel : unreliable_channel, packet) != 0)
        enet_packet_destroy(packet);
}

void load_client::service() {
    if (knocking) {
        // A null result leaves peer null as well, so send() stays quiet until the knock is
        // answered.
        if (!(peer = knocking->step()))
            return;
        // Copied before the reset below destroys its source, because the pass made at the connect
        // event needs it.
        cookie = knocking->cookie;
        knocking.reset();
    }
    // As the game does: without these, a moment of delay at a busy server makes the client drop its own
    // positions, and wait ever longer to send a lost card again, and the measure would count those as the
    // server's.
    limit_resend_backoff(*peer);
    ENetEvent event;
    // The first call reads the socket with a timeout of zero and so never waits; the later ones
    // only take events that are already queued.
    for (int more = enet_host_service(host, &event, 0); more > 0;
         more = enet_host_check_events(host, &event)) {
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            // Before the match a lost connection ends the run with an error. During it the loss is
            // only tallied, and once per client, since the exchange yields false from the second
            // time on.
            if (!playing)
                throw std::runtime_error(account + " lost its connection before its match");
            // What it sent from now on counts as lost.
            tally.disconnected += std::exchange(connected, false);
        } else if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // A deceleration of 0 keeps ENet from lowering its throttle when round trips grow,
            // which is what would make it drop unreliable packets on this side.
            enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                         ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
            // Registering comes first on every new connection. In the lobby room_id is still
            // empty; after the move to the battle port it is set, so in_room is true and no new
            // search starts. The raised counter gives each pass a number of its own.
            send(to_server::register_{.player = {.username = account},
                                      .in_room = !room_id.empty(),
                                      .pass = game_pass(game_key_of(token), account, ++passes_made, cookie)});
            if (room_id.empty() && searches)
                send(to_server::findroom{{.max_player = room_size, .players = {{.nm_country = faction}}}});
            on_battle_port = moved;
        } else {
            // The server's notices of the connections are no messages.
            if (event.channelID != notice_channel)
                receive({event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
        }
    }
    // Sends the answers that were queued while handling the events, rather than leaving them for
    // the next call.
    enet_host_flush(host);
}

// Does no more than service() once the match runs. Before that, each call asks for the room again,
// and says that it is ready only where the battle will be played.
void load_client::seek_match() {
    if (!room_id.empty() && !playing) {
        if (on_battle_port)
            send(to_server::ready{room_id, account});
        send(to_server::roominfo{room_id, account});
    }
    service();
}

// The message counts as sent even if send() drops it, so a lost connection shows up as missing
// arrivals. The clock's ticks travel inside the message: as the created_uid of every fifth one, a
// card, and otherwise within a unit name such as "pl1-123" for seat 1 at tick 123.
void load_client::send_match_message() {
    ++tally.sent;
    const std::string now = std::to_string(steady_clock::now().time_since_epoch().count());
    if (++messages_sent % 5 == 0)
        send(to_server::send_data_card{
            room_id, account, {.owner = account, .uid_base = "pl0-1", .created_uid = now}});
    else
        send(to_server::pos_rot{room_id, account, {fmt::format("pl{}-{}", seat, now)}});
    enet_host_flush(host);
}

void load_client::search_again() {
    // With no room and playing false, receive() again takes in room information, which it ignores
    // during a match.
    room_id.clear();
    team.clear();
    playing = false;
    send(to_server::findroom{{.max_player = room_size, .players = {{.nm_country = faction}}}});
    enet_host_flush(host);
}

void load_client::report_winner(const std::string& winner) {
    send(to_server::sendmatch{{.room_id = room_id}, winner, account, "code:0 reason:"});
    enet_host_flush(host);
}

void load_client::leave_room() {
    send(to_server::leaveroom{room_id, account});
    enet_host_flush(host);
}

void load_client::place(const buiding_strc& building) {
    send(to_server::send_builder_item{room_id, account, building});
    enet_host_flush(host);
}

void load_client::take_back(const std::string& uid) {
    send(to_server::disable_obj{room_id, account, {uid, account}});
    enet_host_flush(host);
}

void load_client::blow_up(const std::string& uid) {
    send(to_server::explode{room_id, account, {uid, account}});
    enet_host_flush(host);
}

void load_client::claim_zone(float total) {
    send(to_server::pl_zone{room_id, account, {account, total, 1}});
    enet_host_flush(host);
}

void load_client::claim_oil(float total, int sequence) {
    send(to_server::pl_oil{room_id, account, {account, total, sequence}});
    enet_host_flush(host);
}

void load_client::use_card(const strct_card& card) {
    send(to_server::send_data_card{room_id, account, card});
    enet_host_flush(host);
}

void load_client::move(const std::string& uid, glm::vec3 to) {
    send(to_server::pos_rot{room_id, account, {uid, {.pos = to, .is_moving = true, .target_pos = to}}});
    enet_host_flush(host);
}

void load_client::claim_rig(int index, const std::string& owner, const std::string& team) {
    send(to_server::oil_owner{room_id, account, {index, owner, team, owner}});
    enet_host_flush(host);
}

void load_client::chat(const std::string& text) {
    send(to_server::chat_msg{{.SenderId = account, .MsgText = text, .MsgType = "World"}});
    enet_host_flush(host);
}

int load_client::lines_from(const std::string& sender) const {
    const auto found = lines_by_sender.find(sender);
    return found == lines_by_sender.end() ? 0 : found->second;
}

void load_client::give_ally(const std::string& to, int amount) {
    // The delivery number is built from the seat and a counter shared with report_theft(), so the
    // two do not repeat each other's numbers: seat 0 gives 19001 for its first transfer and 19002
    // for its second, whichever kind they are.
    send(to_server::sendmoneyally{room_id,
                                  account,
                                  {.nm_msg_delivery = (seat + 1) * 10000 + 9000 + ++transfers_sent,
                                   .id_hacked = account,
                                   .id_recive = to,
                                   .money = amount}});
    enet_host_flush(host);
}

void load_client::report_theft(const std::string& thief, int amount) {
    send(to_server::send_money{room_id,
                               account,
                               {.nm_msg_delivery = (seat + 1) * 10000 + 9000 + ++transfers_sent,
                                .id_hacked = account,
                                .id_recive = thief,
                                .hack = true,
                                .money = amount}});
    enet_host_flush(host);
}

// Tries one message type after another, and the first that decodes wins. Packets of other types
// are ignored.
void load_client::receive(byte_view packet) {
    if (const auto position = decode<to_client::pos_rot>(packet)) {
        count_arrival(position->body.uid);
    } else if (const auto card = decode<to_client::recive_data_card>(packet)) {
        // Every copy of a card is acknowledged, even a repeated one, but only the first with a
        // given number counts as an arrival.
        send(to_server::msg_recive{card->number});
        if (numbers_seen.insert(card->number).second)
            count_arrival(card->body.created_uid);
    } else if (const auto line = decode<to_client::chat_msg>(packet)) {
        ++lines_by_sender[line->line.SenderId];
    } else if (decode<to_client::alert>(packet)) {
        ++alerts_seen;
    } else if (decode<to_client::registered>(packet)) {
        registered_at_lobby = true;
    } else if (const auto answer = decode<to_client::youroom>(packet)) {
        room_id = answer->room_id;
    } else if (const auto info = decode<to_client::roominfo>(packet); info && info->room && !playing) {
        for (const player_model& each : info->room->players)
            if (each.username == account) {
                team = each.teamtag;
                // The seat is the player's index in the room's list, taken from its address, so
                // the loop must go by reference: the third player gets seat 2.
                seat = int(&each - info->room->players.data());
            }
        if (info->room->is_game_start) {
            send(to_server::send_time{room_id});
            playing = true;
            ++tally.playing;
        } else if (info->room->room_ready && info->room->battle_port == 0) {
            // A battle port of 0 means that the battle stays on the present connection, so there
            // is nothing to move to.
            on_battle_port = true;
        } else if (info->room->room_ready && !moved) {
            // As the game does when it loads the battle: it leaves the lobby and comes back on the room's
            // port.
            moved = true;
            // This frees the host's only peer slot at once and raises no disconnect event, which
            // service() would take for a lost connection. With peer null, send() drops everything
            // until the new knock is answered.
            enet_peer_disconnect_now(std::exchange(peer, nullptr), 0);
            ENetAddress battle{.port = static_cast<enet_uint16>(info->room->battle_port)};
            enet_address_set_host_ip(&battle, "127.0.0.1");
            knocking = std::make_unique<knock::knocking_connect>(*host, battle, channel_count);
            knocking->step();
        }
    }
}

// A position names one of its sender's units, as the server wants, by the time it was sent.
void load_client::count_arrival(std::string_view sent_at) {
    // A real game's positions name its objects, not a time.
    std::int64_t ticks = 0;
    // Turns "pl1-123" into "123". A name without a dash stays whole, since npos + 1 wraps to 0,
    // and then fails to parse below. A card's bare ticks pass untouched.
    sent_at.remove_prefix(sent_at.starts_with("pl") ? sent_at.find('-') + 1 : 0);
    if (std::from_chars(sent_at.data(), sent_at.data() + sent_at.size(), ticks).ec != std::errc{})
        return;
    const steady_clock::time_point sent{steady_clock::duration(ticks)};
    const std::chrono::duration<float, std::milli> delay = steady_clock::now() - sent;
    tally.delays_ms.push_back(delay.count());
}

} // namespace vx::lab
