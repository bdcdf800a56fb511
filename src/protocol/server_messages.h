// The messages that the game server sends to the game.
#pragma once

#include "protocol/bytes.h"
#include "protocol/commands.h"
#include "protocol/lobby.h"
#include "protocol/message_ids.h"
#include "protocol/send_mode.h"

#include <optional>

namespace vx::to_client {

// Numbered messages come again until to_server::msg_recive acknowledges them.
template <ServerToClientId Id, class Body>
struct numbered_command {
    // The id is part of the type, so two aliases with the same body are still distinct messages,
    // and a sender can take id and mode from the type without an object.
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    std::string room_id;
    // As a message can come again, the receiver may meet the same number twice and must act on it
    // once.
    int number = 0;
    Body body;
    // The order of the arguments is the order of the bytes, here and in every wire below, so both
    // ends must change together. Read by wire_reader, room "ab" and number 7 are 02 00 61 62, then
    // 07 00 00 00, then the body.
    static void wire(auto& m, auto& io) { io(m.room_id, m.number, m.body); }
};

// Numbered like numbered_command, but the body is fixed to object_event and goes first, with the
// room and number after it. The two layouts cannot stand in for each other.
template <ServerToClientId Id>
struct numbered_event {
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    std::string room_id;
    int number = 0;
    object_event body;
    static void wire(auto& m, auto& io) { io(m.body, m.room_id, m.number); }
};

// A body tied to a room, with no number to acknowledge. Where an alias picks the unreliable mode,
// nothing in the envelope shows that a message was lost or overtaken, so the receiver must not
// count on seeing each one.
template <ServerToClientId Id, class Body, send_mode Mode = send_mode::reliable>
struct match_event {
    static constexpr auto id = Id;
    static constexpr auto mode = Mode;
    std::string room_id;
    Body body;
    static void wire(auto& m, auto& io) { io(m.body, m.room_id); }
};

// The room id is the whole content; only the message id tells the aliases apart, such as being
// given a room from leaving one.
template <ServerToClientId Id>
struct room_answer {
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    std::string room_id;
    static void wire(auto& m, auto& io) { io(m.room_id); }
};

// Carries the full player and room records rather than their ids, so the receiver can show the
// invitation without asking for either.
template <ServerToClientId Id>
struct invitation {
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    player_model inviter;
    room_model room;
    static void wire(auto& m, auto& io) { io(m.inviter, m.room); }
};

// One player for each message. There is no count and no end mark, so a receiver of several cannot
// tell from the content which is the last.
template <ServerToClientId Id>
struct player_notice {
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    pl_data_lite player;
    static void wire(auto& m, auto& io) { io(m.player); }
};

// The type of the value is not on the wire: the message id alone says whether an int, a float or a
// string follows the key. The braces make a number start at 0 instead of undefined.
template <ServerToClientId Id, class Value>
struct single_setting {
    static constexpr auto id = Id;
    static constexpr auto mode = send_mode::reliable;
    std::string key;
    Value value{};
    static void wire(auto& m, auto& io) { io(m.key, m.value); }
};

// Registration and settings

struct registered {
    static constexpr auto id = ServerToClientId::registered;
    static constexpr auto mode = send_mode::reliable;
    // Compare this with another float. A version such as 1.1 has no exact binary form, so the
    // float and the double of it differ.
    float newest_app_version = 0;
    static void wire(auto& m, auto& io) { io(m.newest_app_version); }
};

struct alert {
    static constexpr auto id = ServerToClientId::alert;
    static constexpr auto mode = send_mode::reliable;
    std::string text;
    static void wire(auto& m, auto& io) { io(m.text); }
};

struct your_lobby {
    static constexpr auto id = ServerToClientId::sv_to_client_your_lobby;
    static constexpr auto mode = send_mode::reliable;
    std::string address;
    // Text, not a number: the wire accepts any string here, so whoever needs a number has to parse
    // and check it.
    std::string port;
    static void wire(auto& m, auto& io) { io(m.address, m.port); }
};

// Joined in order, the chunks are the settings file as one gzip stream.
struct allsetting {
    static constexpr auto id = ServerToClientId::sv_to_client_allsetting;
    static constexpr auto mode = send_mode::reliable;
    int index = 0;
    int count = 0;
    // wire_reader takes a block's length from two bytes, so a chunk holds at most 65,535 bytes,
    // and a stream of 150,000 needs at least three. A chunk from the middle cannot be unpacked by
    // itself.
    bytes chunk;
    static void wire(auto& m, auto& io) { io(m.index, m.count, m.chunk); }
};

using setting_int = single_setting<ServerToClientId::sv_to_client_setting_int, int>;
using setting_float = single_setting<ServerToClientId::sv_to_client_setting_float, float>;
using setting_string = single_setting<ServerToClientId::sv_to_client_setting_string, std::string>;

// Rooms

using youroom = room_answer<ServerToClientId::youroom>;
using yourfriendlyroom = room_answer<ServerToClientId::yourfriendlyroom>;
using leaveroom = room_answer<ServerToClientId::leaveroom>;
using invitefriend = invitation<ServerToClientId::invitefriend>;
using invite_duel = invitation<ServerToClientId::sv_to_client_invite_duel>;

struct roominfo {
    static constexpr auto id = ServerToClientId::roominfo;
    static constexpr auto mode = send_mode::reliable;
    std::optional<room_model> room; // nothing: the room was cancelled
    // An absent room travels as a single 0 byte; a present one as a 1 byte and then its fields.
    static void wire(auto& m, auto& io) { io(m.room); }
};

struct ready {
    static constexpr auto id = ServerToClientId::ready;
    static constexpr auto mode = send_mode::reliable;
    std::string room_id;
    bool accepted = false;
    static void wire(auto& m, auto& io) { io(m.room_id, m.accepted); }
};

// These words are themselves sent, so changing one here without changing the other end breaks the
// answer to an invitation.
inline constexpr const char* invite_joined = "anotherpljoined";
inline constexpr const char* invite_failed = "failed";

// The room is not optional: a record travels with invite_failed too, so look at the event before
// using it. The wire does not limit the event to the two words above.
struct acceptinvite {
    static constexpr auto id = ServerToClientId::acceptinvite;
    static constexpr auto mode = send_mode::reliable;
    std::string event; // invite_joined or invite_failed
    room_model room;
    static void wire(auto& m, auto& io) { io(m.event, m.room); }
};

// The running match

using recive_data_card = numbered_command<ServerToClientId::recive_data_card, strct_card>;
using recive_builder_item = numbered_command<ServerToClientId::recive_builder_item, buiding_strc>;
using recive_money = numbered_command<ServerToClientId::recive_money, strct_money>;
using sendmoneyally = numbered_command<ServerToClientId::sendmoneyally, strct_money>;
using explode = numbered_event<ServerToClientId::sv_to_client_explode>;
using explode_airplane = numbered_event<ServerToClientId::sv_to_client_explode_airplane>;
using disable_obj = numbered_event<ServerToClientId::sv_to_client_disable_obj>;
using recive_dataskin = match_event<ServerToClientId::recive_dataskin, strct_data_skin>;
using recive_datasticker = match_event<ServerToClientId::recive_datasticker, strct_sticker>;
using send_pointer = match_event<ServerToClientId::send_pointer, strct_pointer>;
using oil_owner = match_event<ServerToClientId::sv_to_client_oil_owner, capture_event, send_mode::unreliable>;
using zone_owner =
    match_event<ServerToClientId::sv_to_client_zone_owner, capture_event, send_mode::unreliable>;
using pl_oil = match_event<ServerToClientId::sv_to_client_pl_oil, resource_total, send_mode::unreliable>;
using pl_zone = match_event<ServerToClientId::sv_to_client_pl_zone, resource_total, send_mode::unreliable>;

// Picks single fields out of the report instead of sending it whole. The oil and mymode of the
// state are not sent, so in a received report they hold only what it was created with.
struct pos_rot {
    static constexpr auto id = ServerToClientId::sv_to_client_pos_rot;
    static constexpr auto mode = send_mode::unreliable;
    std::string room_id;
    position_report body;
    static void wire(auto& m, auto& io) {
        io(m.body.uid, m.body.state.pos, m.body.state.rot, m.body.state.is_moving, m.body.state.target_pos,
           m.room_id);
    }
};

// The layout of pos_rot with oil and mymode put in right after the uid. A field added to one of
// the two does not reach the other by itself.
struct pos_rot_tanker {
    static constexpr auto id = ServerToClientId::sv_to_client_pos_rot_tanker;
    static constexpr auto mode = send_mode::unreliable;
    std::string room_id;
    position_report body;
    static void wire(auto& m, auto& io) {
        io(m.body.uid, m.body.state.oil, m.body.state.mymode, m.body.state.pos, m.body.state.rot,
           m.body.state.is_moving, m.body.state.target_pos, m.room_id);
    }
};

// Only the amount travels, with neither a room nor the account that asks.
struct reqmoneyally {
    static constexpr auto id = ServerToClientId::reqmoneyally;
    static constexpr auto mode = send_mode::reliable;
    int amount = 0;
    static void wire(auto& m, auto& io) { io(m.amount); }
};

// The time is text, and the room comes after it. As both are strings, swapping them in wire would
// still read without failing, but with the values exchanged.
struct recive_time {
    static constexpr auto id = ServerToClientId::recive_time;
    static constexpr auto mode = send_mode::reliable;
    std::string time;
    std::string room_id;
    static void wire(auto& m, auto& io) { io(m.time, m.room_id); }
};

// Another player has left the match. Numbered.
struct left {
    static constexpr auto id = ServerToClientId::left;
    static constexpr auto mode = send_mode::reliable;
    std::string account;
    int number = 0;
    // Unlike the other numbered messages, this one names no room, so it needs its own layout.
    static void wire(auto& m, auto& io) { io(m.account, m.number); }
};

// The match has a result that this player did not report.
struct game_ended {
    static constexpr auto id = ServerToClientId::sv_to_client_game_ended;
    static constexpr auto mode = send_mode::reliable;
    std::string winner;
    bool away = false; // the player had been dropped from it before
    static void wire(auto& m, auto& io) { io(m.winner, m.away); }
};

// This player was away too long, and has lost the seat.
struct game_lefted {
    static constexpr auto id = ServerToClientId::sv_to_client_game_lefted;
    static constexpr auto mode = send_mode::reliable;
    // Nothing to send, but the function must exist for code that calls wire on any message. When
    // read, the message counts as finished only if no byte follows.
    static void wire(auto&, auto&) {}
};

// One entry of the match history.
struct resultmatch {
    static constexpr auto id = ServerToClientId::resultmatch;
    static constexpr auto mode = send_mode::reliable;
    room_model match;
    // Reliable messages arrive in order, so when this is set the earlier entries are already there
    // and the list can be shown.
    bool show = false; // set on the last one
    static void wire(auto& m, auto& io) { io(m.match, m.show); }
};

// Allies, chat and voice

using yourfrlist = player_notice<ServerToClientId::yourfrlist>;
using yourlistreg = player_notice<ServerToClientId::yourlistreg>;
using prompt_req = player_notice<ServerToClientId::prompt_req>;
using promptacceptfreind = player_notice<ServerToClientId::promptacceptfreind>;

// An empty player is a valid answer, sent as a single 0 byte, so test for it before use.
struct searchresult {
    static constexpr auto id = ServerToClientId::searchresult;
    static constexpr auto mode = send_mode::reliable;
    std::optional<pl_data_lite> player;
    static void wire(auto& m, auto& io) { io(m.player); }
};

struct chk_have_frreq {
    static constexpr auto id = ServerToClientId::sv_to_client_chk_have_frreq;
    static constexpr auto mode = send_mode::reliable;
    std::string account;
    bool has_requests = false;
    static void wire(auto& m, auto& io) { io(m.account, m.has_requests); }
};

struct chat_msg {
    static constexpr auto id = ServerToClientId::sv_to_client_chat_msg;
    static constexpr auto mode = send_mode::reliable;
    strct_chat_msg line;
    static void wire(auto& m, auto& io) { io(m.line); }
};

// Unreliable and without a sequence number: a chunk that is lost or late cannot be recognised from
// these fields, so playback has to bear gaps.
struct voice {
    static constexpr auto id = ServerToClientId::sv_to_clientvoice;
    static constexpr auto mode = send_mode::unreliable;
    std::string team_tag;
    bool to_all = false;
    bytes chunk;
    int slot = 0;
    std::string room_id;
    static void wire(auto& m, auto& io) { io(m.team_tag, m.to_all, m.chunk, m.slot, m.room_id); }
};

} // namespace vx::to_client
