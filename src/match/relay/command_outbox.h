// The commands of a running match that this game has given and not yet seen come back. The server passes each
// command on to every copy, the sender's too, so a command has arrived once its own copy returns. A cut loses
// what went into the dead link and what was given while there was no connection; so every command is kept
// until its copy returns, and after a reconnect, once the server has sent again all that it held for us, what
// has still not come back is sent again, in the order given. So each is carried out once on every copy.
#pragma once

#include <deque>

#include "match/match_part.h"
#include "protocol/codec.h"
#include "protocol/message_ids.h"

namespace vx {

class command_outbox : public match_part {
public:
    // Beyond this many waiting commands, a new one is refused: the server takes no more at once.
    static constexpr std::size_t most_waiting = 1000;

    explicit command_outbox(server_base& sv);

    // Sends the message now if the connection allows, and keeps it until its copy returns. False, and nothing
    // kept, when too many wait.
    template <class Message>
    bool send(const Message& message) {
        return post(Message::id, key_of(message.body), encode(message));
    }
    // A relayed copy, seen for the first time, of a command of this client message number.
    template <class Body>
    void returned(ClientToServerId kind, const Body& body) {
        came_back(kind, key_of(body));
    }
    // The server has answered a request that this connection made. What it held for us came before.
    void caught_up();

    std::size_t waiting() const { return entries.size(); }

private:
    struct entry {
        ClientToServerId kind;
        bytes key;
        bytes packet;
        // The registration under which it was last sent; 0 before the first time.
        int session = 0;
    };

    // The server writes the sender's own team into a command, so the copy is compared as it will return.
    template <class Body>
    bytes key_of(Body body) const {
        if constexpr (requires { body.team_tag; })
            body.team_tag = own_team();
        wire_writer writer;
        writer(body);
        return writer.take();
    }
    bool post(ClientToServerId kind, bytes key, bytes packet);
    void came_back(ClientToServerId kind, const bytes& key);
    void registered();
    // True when this connection may carry commands now.
    bool can_send() const;
    const std::string& own_team() const;

    std::deque<entry> entries;
    // The registration after which the server has sent again what it held; until then nothing is sent.
    int settled = 0;
};

} // namespace vx
