// Turns the messages of protocol/messages.h into packets and back: a 16-bit number, then the fields.
#pragma once

#include "protocol/wire_reader.h"
#include "protocol/wire_writer.h"

namespace vx {

// Room for a card that moves several hundred units at once; anything longer is refused unread.
inline constexpr std::size_t max_message_size = 16 * 1024;

// The number that a packet starts with; 0, which no message has, when it is too short or too long.
inline std::uint16_t message_number(byte_view packet) {
    if (packet.size() < 2 || packet.size() > max_message_size)
        return 0;
    return static_cast<std::uint16_t>(packet[0] | packet[1] << 8);
}

// The writers and readers of single values and records, for a message that carries one among its fields.
// Every writer appends to the message and returns it; every reader takes the next values into a new record
// made with the record's defaults, and a reader that runs out of values fails the message.
struct MessageExtensions {
    static wire_writer& AddVector2(wire_writer& message, glm::vec2 value) { return put(message, value); }
    static wire_writer& AddVector3(wire_writer& message, const glm::vec3& value) {
        return put(message, value);
    }
    static wire_writer& AddQuaternion(wire_writer& message, const glm::quat& value) {
        return put(message, value);
    }
    static wire_writer& AddBuiding_strc(wire_writer& message, const buiding_strc& value) {
        return put(message, value);
    }
    static wire_writer& Addstrct_card(wire_writer& message, const strct_card& value) {
        return put(message, value);
    }
    static wire_writer& Addstrc_money(wire_writer& message, const strct_money& value) {
        return put(message, value);
    }
    static wire_writer& Addplayer_model(wire_writer& message, const player_model& value) {
        return put(message, value);
    }
    static wire_writer& Addpl_data_lite(wire_writer& message, const pl_data_lite& value) {
        return put(message, value);
    }
    static wire_writer& Addroom_model(wire_writer& message, const room_model& value) {
        return put(message, value);
    }
    static wire_writer& AddChatMsg(wire_writer& message, const strct_chat_msg& value) {
        return put(message, value);
    }

    static wire_writer& Add(wire_writer& message, glm::vec2 value) { return AddVector2(message, value); }
    static wire_writer& Add(wire_writer& message, const glm::vec3& value) {
        return AddVector3(message, value);
    }
    static wire_writer& Add(wire_writer& message, const glm::quat& value) {
        return AddQuaternion(message, value);
    }
    static wire_writer& Add(wire_writer& message, const buiding_strc& value) {
        return AddBuiding_strc(message, value);
    }
    static wire_writer& Add(wire_writer& message, const strct_card& value) {
        return Addstrct_card(message, value);
    }
    static wire_writer& Add(wire_writer& message, const strct_money& value) {
        return Addstrc_money(message, value);
    }
    static wire_writer& Add(wire_writer& message, const player_model& value) {
        return Addplayer_model(message, value);
    }
    static wire_writer& Add(wire_writer& message, const pl_data_lite& value) {
        return Addpl_data_lite(message, value);
    }
    static wire_writer& Add(wire_writer& message, const room_model& value) {
        return Addroom_model(message, value);
    }
    static wire_writer& Add(wire_writer& message, const strct_chat_msg& value) {
        return AddChatMsg(message, value);
    }

    static glm::vec2 GetVector2(wire_reader& message) { return take<glm::vec2>(message); }
    static glm::vec3 GetVector3(wire_reader& message) { return take<glm::vec3>(message); }
    static glm::quat GetQuaternion(wire_reader& message) { return take<glm::quat>(message); }
    static buiding_strc GetBuiding_strc(wire_reader& message) { return take<buiding_strc>(message); }
    static strct_card Getstrct_card(wire_reader& message) { return take<strct_card>(message); }
    static strct_money Getstrc_money(wire_reader& message) { return take<strct_money>(message); }
    static player_model Getplayer_model(wire_reader& message) { return take<player_model>(message); }
    static pl_data_lite Getpl_data_lite(wire_reader& message) { return take<pl_data_lite>(message); }
    static room_model Getroom_model(wire_reader& message) { return take<room_model>(message); }
    static strct_chat_msg GetChatMsg(wire_reader& message) { return take<strct_chat_msg>(message); }

private:
    static wire_writer& put(wire_writer& message, const auto& value) {
        message(value);
        return message;
    }

    // Zero, or the record's defaults, where the message has no value left.
    template <class Value>
    static Value take(wire_reader& message) {
        Value value{};
        message(value);
        return value;
    }
};

template <class Message>
bytes encode(const Message& message) {
    wire_writer writer;
    writer(static_cast<std::uint16_t>(Message::id));
    Message::wire(message, writer);
    return writer.take();
}

// Nothing when the packet is another message, or is not sound to its last byte.
template <class Message>
std::optional<Message> decode(byte_view packet) {
    if (message_number(packet) != static_cast<std::uint16_t>(Message::id))
        return std::nullopt;
    Message message;
    wire_reader reader(packet.subspan(2));
    Message::wire(message, reader);
    if (!reader.finished())
        return std::nullopt;
    return message;
}

} // namespace vx
