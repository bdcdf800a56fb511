// The messages that the game sends to the game server.
#pragma once

#include "protocol/bytes.h"
#include "protocol/commands.h"
#include "protocol/lobby.h"
#include "protocol/message_ids.h"
#include "protocol/send_mode.h"

namespace vx::to_server {

// The account that a message names is never believed: the server knows whose connection it came by.
template <ClientToServerId Id, send_mode Mode = send_mode::reliable>
struct room_signal {
    // encode writes this number as the packet's first 16 bits, and decode compares it before it
    // reads a field, so it must be known from the type without an object.
    static constexpr auto id = Id;
    // The mode belongs to the message type and is not among the fields in wire, so a receiver
    // cannot learn it from the packet.
    static constexpr auto mode = Mode;
    std::string room_id;
    std::string account;
    // The same list serves both directions: encode passes a const message and a writer, decode a
    // mutable message and a reader. The order here is the packet's layout, so both ends have to
    // change it together.
    static void wire(auto& m, auto& io) { io(m.room_id, m.account); }
};

// Many match events differ only in their body. The body goes to the writer or reader as one value,
// so its own layout comes from that record's list in protocol/fields.h, and a change there alters
// every message built on it.
template <ClientToServerId Id, class Body, send_mode Mode = send_mode::reliable>
struct match_message {
    static constexpr auto id = Id;
    static constexpr auto mode = Mode;
    std::string room_id;
    std::string account;
    Body body;
    static void wire(auto& m, auto& io) { io(m.room_id, m.account, m.body); }
};

// The room holds the wanted size and map kind, and one player with the sender's faction.
template <ClientToServerId Id>
struct room_request {
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    room_model room;
    // The whole room record travels, including members that a mere request leaves at their
    // defaults.
    static void wire(auto& m, auto& io) { io(m.room); }
};

// Messages made from this share one layout, so the number alone tells them apart.
// decode<getmylistreq> refuses a sendregfrlist packet although the fields would fit.
template <ClientToServerId Id>
struct account_request {
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    std::string account;
    static void wire(auto& m, auto& io) { io(m.account); }
};

template <ClientToServerId Id>
struct ally_request {
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    std::string account;
    std::string other;
    // Two strings in a row have no mark of which is which. Swapping them on one end would still
    // decode, with the two accounts exchanged.
    static void wire(auto& m, auto& io) { io(m.account, m.other); }
};

// Registration and settings

struct register_ {
    // The trailing underscore is needed because register is a reserved word in C++.
    static constexpr auto id = ClientToServerId::register_;
    static constexpr auto mode = send_mode::reliable;
    player_model player;
    std::string app_version;
    // decode declares its message without braces, so a number or flag that lacks an initializer
    // here would start with an indeterminate value.
    float settings_version = 0;
    // A search runs and has its room's record. Before a match it keeps the seat, or gives it up; a match that
    // the server saw start keeps its seat whatever this says.
    bool in_room = false;
    std::string pass; // proves the sign-in of player.username; see protocol/game_pass.h
    // decode accepts a packet only if the reader finishes exactly at its end. A field added here
    // on one end alone makes the other end refuse the whole registration, not just the new field.
    static void wire(auto& m, auto& io) {
        io(m.player, m.app_version, m.settings_version, m.in_room, m.pass);
    }
};

struct rq_allsetting {
    static constexpr auto id = ClientToServerId::client_to_sv_rq_allsetting;
    static constexpr auto mode = send_mode::unreliable;
    // The packet is the two-byte number alone, the shortest that message_number accepts. The empty
    // function must stay, since encode and decode call wire for every message type.
    static void wire(auto&, auto&) {}
};

// Rooms

using findroom = room_request<ClientToServerId::findroom>;
using findroomfriendly = room_request<ClientToServerId::findroomfriendly>;
using req_duel = room_request<ClientToServerId::client_to_sv_req_duel>;
using roominfo = room_signal<ClientToServerId::roominfo, send_mode::unreliable>;
using ready = room_signal<ClientToServerId::ready>;
using leaveroom = room_signal<ClientToServerId::leaveroom>;
using unprivate = room_signal<ClientToServerId::unprivate>;
using left = room_signal<ClientToServerId::left>;

// Carries the full records of the inviter and the room, whereas acceptinvite answers with the
// room's id and a player record.
struct invitefriend {
    static constexpr auto id = ClientToServerId::invitefriend;
    static constexpr auto mode = send_mode::reliable;
    player_model inviter;
    room_model room;
    std::string invited;
    static void wire(auto& m, auto& io) { io(m.inviter, m.room, m.invited); }
};

struct acceptinvite {
    static constexpr auto id = ClientToServerId::acceptinvite;
    static constexpr auto mode = send_mode::reliable;
    std::string room_id;
    player_model player;
    static void wire(auto& m, auto& io) { io(m.room_id, m.player); }
};

// The running match

using send_data_card = match_message<ClientToServerId::send_data_card, strct_card>;
using send_builder_item = match_message<ClientToServerId::send_builder_item, buiding_strc>;
using send_money = match_message<ClientToServerId::send_money, strct_money>;
using reqmoneyally = match_message<ClientToServerId::reqmoneyally, strct_money>;
using sendmoneyally = match_message<ClientToServerId::sendmoneyally, strct_money>;
using send_dataskin = match_message<ClientToServerId::send_dataskin, strct_data_skin>;
using send_datasticker = match_message<ClientToServerId::send_datasticker, strct_sticker>;
using send_pointer = match_message<ClientToServerId::send_pointer, strct_pointer>;
using explode = match_message<ClientToServerId::client_to_sv_explode, object_event>;
using explode_airplane = match_message<ClientToServerId::client_to_sv_explode_airplane, object_event>;
using disable_obj = match_message<ClientToServerId::client_to_sv_disable_obj, object_event>;
using oil_owner =
    match_message<ClientToServerId::client_to_sv_oil_owner, capture_event, send_mode::unreliable>;
using zone_owner =
    match_message<ClientToServerId::client_to_sv_zone_owner, capture_event, send_mode::unreliable>;
using pl_oil = match_message<ClientToServerId::client_to_sv_pl_oil, resource_total, send_mode::unreliable>;
using pl_zone = match_message<ClientToServerId::client_to_sv_pl_zone, resource_total, send_mode::unreliable>;

// Has the members of a match_message but its own wire, because position_report and strct_obj have
// no list in protocol/fields.h. The parts of the state are therefore named one by one. They are
// absolute values, not changes, so the next report makes up for a lost one.
struct pos_rot {
    static constexpr auto id = ClientToServerId::client_to_sv_pos_rot;
    static constexpr auto mode = send_mode::unreliable;
    std::string room_id;
    std::string account;
    position_report body;
    // oil and mymode are left out, so after decoding they hold their defaults, 0 and
    // must_go_near_oil. Those say nothing about the unit.
    static void wire(auto& m, auto& io) {
        io(m.room_id, m.account, m.body.uid, m.body.state.pos, m.body.state.rot, m.body.state.is_moving,
           m.body.state.target_pos);
    }
};

// The tanker's variant adds oil and mymode before the position, not after it. Neither layout is
// thus a prefix of the other, and the separate id decides which one is read.
struct pos_rot_tanker {
    static constexpr auto id = ClientToServerId::client_to_sv_pos_rot_tanker;
    static constexpr auto mode = send_mode::unreliable;
    std::string room_id;
    std::string account;
    position_report body;
    static void wire(auto& m, auto& io) {
        io(m.room_id, m.account, m.body.uid, m.body.state.oil, m.body.state.mymode, m.body.state.pos,
           m.body.state.rot, m.body.state.is_moving, m.body.state.target_pos);
    }
};

// Acknowledges a numbered message.
struct msg_recive {
    static constexpr auto id = ClientToServerId::client_to_sv_msg_recive;
    static constexpr auto mode = send_mode::reliable;
    int number = 0;
    static void wire(auto& m, auto& io) { io(m.number); }
};

// Asks for the server's clock. The first one also tells the server that this copy of the match is running.
struct send_time {
    static constexpr auto id = ClientToServerId::send_time;
    static constexpr auto mode = send_mode::reliable;
    std::string room_id;
    // The request carries no time of its own, only the room.
    static void wire(auto& m, auto& io) { io(m.room_id); }
};

// The room record has a winner member too, which travels inside it. The winner beside it is a
// separate value, and nothing in wire makes the two agree.
struct sendmatch {
    static constexpr auto id = ClientToServerId::sendmatch;
    static constexpr auto mode = send_mode::reliable;
    room_model room;
    std::string winner;
    std::string account;
    std::string reason;
    static void wire(auto& m, auto& io) { io(m.room, m.winner, m.account, m.reason); }
};

using sendreqmatch = account_request<ClientToServerId::sendreqmatch>;

// Allies, chat and voice

using sendregfrlist = account_request<ClientToServerId::sendregfrlist>;
using getmylistreq = account_request<ClientToServerId::getmylistreq>;
using chk_have_frreq = account_request<ClientToServerId::client_to_sv_chk_have_frreq>;
using sendacceptfriend = ally_request<ClientToServerId::sendacceptfriend>;
using sendrejectfreind = ally_request<ClientToServerId::sendrejectfreind>;
using sendremovefr = ally_request<ClientToServerId::sendremovefr>;

struct link {
    static constexpr auto id = ClientToServerId::link;
    static constexpr auto mode = send_mode::reliable;
    std::string old_account;
    std::string new_account;
    // The old account goes first. Both are plain strings, so a reversed order would decode without
    // an error and link the wrong way round.
    static void wire(auto& m, auto& io) { io(m.old_account, m.new_account); }
};

struct chat_msg {
    static constexpr auto id = ClientToServerId::client_to_sv_chat_msg;
    static constexpr auto mode = send_mode::reliable;
    strct_chat_msg line;
    static void wire(auto& m, auto& io) { io(m.line); }
};

// The reported line travels whole, with its own SenderId, rather than as a reference to an earlier
// message. The account beside it is a separate value.
struct report_chat_msg {
    static constexpr auto id = ClientToServerId::client_to_sv_report_chat_msg;
    static constexpr auto mode = send_mode::reliable;
    std::string account;
    strct_chat_msg line;
    static void wire(auto& m, auto& io) { io(m.account, m.line); }
};

// The packet, with its number and all other fields, must stay within max_message_size. encode does
// not check this, but message_number gives 0 for a longer packet, so decode drops it.
struct voice {
    static constexpr auto id = ClientToServerId::client_to_sv_voice;
    static constexpr auto mode = send_mode::unreliable;
    std::string room_id;
    std::string account;
    std::string team_tag;
    bool to_all = false;
    bytes chunk;
    int slot = 0;
    // slot follows the chunk, so a reader has to get through the chunk's full length before it can
    // reach it.
    static void wire(auto& m, auto& io) { io(m.room_id, m.account, m.team_tag, m.to_all, m.chunk, m.slot); }
};

} // namespace vx::to_server
