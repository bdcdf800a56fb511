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

// A 2D vector on its own, x then y, for a message that carries one among its fields.
inline wire_writer& AddVector2(wire_writer& message, glm::vec2 value) {
    message(value);
    return message;
}

// Zero when the message has no vector left; the reader then fails.
inline glm::vec2 GetVector2(wire_reader& message) {
    glm::vec2 value{0};
    message(value);
    return value;
}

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
