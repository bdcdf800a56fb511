// Decodes packets and hands each to the one handler of its message.
#pragma once

#include "protocol/codec.h"

#include <functional>
#include <unordered_map>

namespace vx {

enum class routing { handled, unknown, malformed };

// Context is what every handler gets in front of its message: the server passes the sender.
template <class... Context>
class message_router {
public:
    // The handler takes (Context..., Message&), and may change the message or move from it.
    template <class Message>
    void on(auto handler) {
        handlers[static_cast<std::uint16_t>(Message::id)] = [handler](byte_view packet, Context... context) {
            std::optional<Message> message = decode<Message>(packet);
            if (message)
                handler(context..., *message);
            return message.has_value();
        };
    }

    routing dispatch(byte_view packet, Context... context) const {
        const std::uint16_t number = message_number(packet);
        const auto found = handlers.find(number);
        if (found == handlers.end())
            return number == 0 ? routing::malformed : routing::unknown;
        return found->second(packet, context...) ? routing::handled : routing::malformed;
    }

private:
    std::unordered_map<std::uint16_t, std::function<bool(byte_view, Context...)>> handlers;
};

} // namespace vx
