/*
 * Pins the byte layout of messages and checks that the router turns away packets that break it.
 * Expected packets are written as hex digits, which `hex` turns into bytes. `expect_wire` then
 * takes a message through encode, decode and encode again, while the first two tests drive a
 * `wire_writer` and `wire_reader` directly. The last test feeds broken packets to a
 * `message_router` and uses a counter to see whether a handler ran.
 */
#include "protocol/codec.h"
#include "protocol/message_router.h"
#include "protocol/messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx {
namespace {

// Spaces may stand only between whole pairs, since a digit moves the position on by two and a
// space by one. "0d00 01" gives 0d, 00, 01. Adjacent string literals join without a space, which
// is harmless while each holds whole pairs.
bytes hex(std::string_view digits) {
    bytes data;
    for (std::size_t at = 0; at < digits.size(); at += digits[at] == ' ' ? 1 : 2)
        if (digits[at] != ' ')
            data.push_back(
                static_cast<std::uint8_t>(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16)));
    return data;
}

// Peers rely on these exact bytes; reading them back and writing them again must change nothing.
template <class Message>
void expect_wire(const Message& message, std::string_view digits) {
    const bytes packet = hex(digits);
    EXPECT_EQ(encode(message), packet);
    const auto read = decode<Message>(packet);
    // Leaves the function when decoding fails, so `*read` below is not reached without a value.
    ASSERT_TRUE(read);
    EXPECT_EQ(encode(*read), packet);
    // Each shorter prefix, from no bytes up to one byte short, must fail to decode, so a truncated
    // packet can't pass for a complete message.
    for (std::size_t size = 0; size < packet.size(); ++size)
        EXPECT_FALSE(decode<Message>(byte_view(packet).first(size))) << "cut to " << size;
}

TEST(codec, a_2d_vector_goes_as_two_floats_and_comes_back) {
    using M = MessageExtensions;
    wire_writer writer;
    // `Add` hands back something that can be written to again, so the two vectors chain in order.
    // Floats go lowest byte first: 1.5 is 0x3fc00000 and appears as 0000c03f.
    M::AddVector2(M::Add(writer, glm::vec2{1.5f, -2}), {0, 3});
    const bytes packet = writer.take();
    EXPECT_EQ(packet, hex("0000c03f 000000c0 00000000 00004040"));
    wire_reader reader(packet);
    EXPECT_EQ(M::GetVector2(reader), glm::vec2(1.5f, -2));
    EXPECT_EQ(M::GetVector2(reader), glm::vec2(0, 3));
    EXPECT_TRUE(reader.finished());

    // Six bytes hold the whole first float and half of the second, so the read runs out midway and
    // the reader must not report itself finished.
    wire_reader short_one(byte_view(packet).first(6));
    M::GetVector2(short_one);
    EXPECT_FALSE(short_one.finished());
}

// Each named writer and its `Add` give the same bytes, and the reader gives a fresh record back.
TEST(codec, record_writers_and_readers_pair_up) {
    using M = MessageExtensions;
    room_model room{.room_id = "r", .max_player = 2};
    room.players = {player_model{.netid = "a", .teamtag = "team0"},
                    player_model{.netid = "b", .ready = true}};
    const strct_money money{
        .nm_msg_delivery = 10004, .id_hacked = "a", .id_recive = "b", .hack = true, .money = 800};
    const strct_chat_msg line{.SenderId = "a", .sender_xp = 9, .MsgText = "t", .MsgType = "World"};
    wire_writer named, plain;
    M::AddVector3(named, {1, 2, 3});
    M::AddQuaternion(named, {1, 0, 0, 0});
    M::Addroom_model(named, room);
    M::Addstrc_money(named, money);
    M::AddChatMsg(named, line);
    M::Addpl_data_lite(named, {.username = "u", .is_online = true});
    M::Add(plain, glm::vec3{1, 2, 3});
    M::Add(plain, glm::quat{1, 0, 0, 0});
    M::Add(plain, room);
    M::Add(plain, money);
    M::Add(plain, line);
    M::Add(plain, pl_data_lite{.username = "u", .is_online = true});
    const bytes packet = named.take();
    EXPECT_EQ(packet, plain.take());

    // The reads follow the order of the writes above, and `finished` at the end shows that no byte
    // was left over.
    wire_reader reader(packet);
    EXPECT_EQ(M::GetVector3(reader), glm::vec3(1, 2, 3));
    EXPECT_EQ(M::GetQuaternion(reader), glm::quat(1, 0, 0, 0));
    const room_model read_room = M::Getroom_model(reader);
    // Stops the test if the list came back short, because the next lines index into it.
    ASSERT_EQ(read_room.players.size(), 2u);
    EXPECT_EQ(read_room.players[0].teamtag, "team0");
    EXPECT_TRUE(read_room.players[1].ready);
    EXPECT_EQ(M::Getstrc_money(reader).nm_msg_delivery, 10004);
    EXPECT_EQ(M::GetChatMsg(reader).sender_xp, 9);
    EXPECT_TRUE(M::Getpl_data_lite(reader).is_online);
    EXPECT_TRUE(reader.finished());

    // A room with a count of 0 reads back with an empty player list.
    wire_writer empty;
    M::Addroom_model(empty, room_model{.room_id = "e"});
    const bytes empty_packet = empty.take();
    wire_reader empty_reader(empty_packet);
    EXPECT_TRUE(M::Getroom_model(empty_reader).players.empty());
    EXPECT_TRUE(empty_reader.finished());
}

// The order on the wire differs from the order of the members: the list holding "m" is sent
// between "c" and "d", though it is set after the vectors here. Texts and lists start with a
// two-byte count, so "r" is 0100 72.
TEST(codec, card_keeps_its_wire_order) {
    const strct_card card{"a", "b",  "c",       "d",         "e",   "f", 1,     2,   3,
                          -1,  true, {1, 0, 0}, {{0, 0, 2}}, {"m"}, {7}, false, true};
    expect_wire(to_server::send_data_card{"r", "u", card},
                "0d00 010072 010075 010061 010062 010063 0100 01006d 010064 010065 010066"
                "01000000 02000000 03000000 ffffffff 01 0000803f 00000000 00000000"
                "0100 00000000 00000000 00000040 0100 07000000 00 01");
}

// The builder item has room and number ahead of its record, while the airplane and tanker messages
// put the room after it. The quaternion is built with its 1 first but sent with it last, as
// 0000803f. The tanker mode travels as text: 0800, then the eight letters of load_oil.
TEST(codec, room_id_and_number_stand_where_each_message_has_them) {
    expect_wire(to_client::recive_builder_item{"r", 5, {"a", "b", "c", 1, 2, {0, 0, 0}, {1, 0, 0, 0}, 3, 4}},
                "0d00 010072 05000000 010061 010062 010063 01000000 02000000 00000000 00000000 00000000"
                "00000000 00000000 00000000 0000803f 03000000 04000000");
    expect_wire(to_client::explode_airplane{"r", 5, {"a", "b"}}, "2500 010061 010062 010072 05000000");
    expect_wire(to_client::pos_rot_tanker{"r", {"a", {.oil = 2, .mymode = tracker_mode::load_oil}}},
                "1c00 010061 00000040 0800 6c6f61645f6f696c 00000000 00000000 00000000"
                "00000000 00000000 00000000 0000803f 00 00000000 00000000 00000000 010072");
}

// With no skins, the four-byte count is 0 and the list is missing altogether, including its own
// two-byte count. With one skin both counts are sent, 01000000 and then 0100.
TEST(codec, optional_fields_are_left_out) {
    expect_wire(to_client::recive_dataskin{"r", {"a", 2}}, "0f00 010061 02000000 00000000 010072");
    expect_wire(to_client::recive_dataskin{"r", {"a", 2, {{9}}}},
                "0f00 010061 02000000 01000000 0100 09000000 010072");
    expect_wire(to_client::roominfo{}, "0c00 00");
}

// Text lengths count bytes, not letters: the single Arabic letter takes two bytes in UTF-8, hence
// 0200 d8b4.
TEST(codec, chat_line_sends_flags_and_clan_before_experience) {
    expect_wire(
        to_client::chat_msg{{"a", "ش", 9, true, false, "c", 3, "t", "m", "s", "W", "r", "g", "p"}},
        "2b00 010061 0200d8b4 01 00 010063 09000000 03000000 010074 01006d 010073 010057 010072 010067"
        "010070");
}

TEST(codec, router_refuses_unsound_packets) {
    int handled = 0;
    message_router<> router;
    const auto count = [&](auto&) { ++handled; };
    router.on<to_client::alert>(count);
    router.on<to_client::ready>(count);
    router.on<to_client::registered>(count);
    router.on<to_client::recive_dataskin>(count);
    router.on<to_client::pos_rot_tanker>(count);

    bytes unknown_step = encode(to_client::pos_rot_tanker{});
    // Byte 10 is the first letter of the mode name, after two bytes of message number, two for the
    // empty id's length, four of oil and two for the name's length. The length stays right, so
    // only the name is unknown.
    unknown_step[10] = 'x';
    // Each entry has a message number with a handler registered above, apart from the empty
    // packet, so the refusal comes from the contents. In "counts disagree" the first count says 2
    // and the list's own says 1.
    const std::pair<const char*, bytes> cases[] = {
        {"empty", {}},
        {"text past the end", hex("1200 ffff 61")},
        {"byte left over", hex("1200 0100 61 00")},
        {"cut letter", hex("1200 0100 d8")},
        {"overlong letter", hex("1200 0200 c080")},
        {"surrogate", hex("1200 0300 eda080")},
        {"flag of 2", hex("2000 0000 02")},
        {"not a number", encode(to_client::registered{NAN})},
        {"counts disagree", hex("0f00 0000 00000000 02000000 0100 09000000 0000")},
        {"negative count", hex("0f00 0000 00000000 ffffffff 0000")},
        {"unknown tanker step", unknown_step},
        {"too long", encode(to_client::alert{std::string(max_message_size, 'a')})},
    };
    for (const auto& [name, packet] : cases)
        EXPECT_EQ(router.dispatch(packet), routing::malformed) << name;
    // No handler is registered for number 0x33, which must be reported apart from malformed
    // contents.
    EXPECT_EQ(router.dispatch(hex("3300")), routing::unknown);
    EXPECT_EQ(handled, 0);
    // Letters of two, three and four UTF-8 bytes must pass, showing that the text checks above
    // don't turn away valid non-ASCII text.
    EXPECT_EQ(router.dispatch(encode(to_client::alert{"سلام ∞ 🙂"})), routing::handled);
    EXPECT_EQ(handled, 1);
}

} // namespace
} // namespace vx
