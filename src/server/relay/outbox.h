// The numbered messages that one player has yet to acknowledge, oldest first.
// It belongs to the player's seat, and so outlives a connection.
#pragma once

#include "protocol/date_time.h"
#include "server/relay/transport.h"

#include <deque>

namespace vx::relaying {

class outbox {
public:
    void add(int number, bytes packet);
    void acknowledge(int number);
    void clear() { *this = {}; }
    // So far behind that the player cannot catch up.
    bool overflowing() const;

    // Sends what this connection has not been sent yet.
    void send_new(transport& network, connection_id to, date_time now);
    // Sends the oldest again when they have gone unacknowledged for too long.
    void send_overdue(transport& network, connection_id to, date_time now);

private:
    struct entry {
        int number;
        bytes packet;
        date_time sent_at;
    };

    std::deque<entry> entries;
    std::size_t held_bytes = 0;
    connection_id connection = 0;
    std::size_t sent = 0; // how many of the first entries have gone out on `connection`
};

} // namespace vx::relaying
