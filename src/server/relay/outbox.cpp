/*
 * Keeps packets in order until they are acknowledged, with `sent` splitting the queue into those
 * already sent on the current connection and those still to go.
 */
#include "server/relay/outbox.h"

#include <algorithm>

namespace vx::relaying {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t max_entries = 8192;
constexpr std::size_t max_bytes = 1 << 20;
// The connection itself retransmits, so a resend is a last resort, and must not add to a jam.
constexpr auto resend_after = 3s;
constexpr std::size_t resend_at_once = 32;

} // namespace

// The size is read before the packet is moved away.
void outbox::add(int number, bytes packet) {
    held_bytes += packet.size();
    entries.push_back({number, std::move(packet)});
}

void outbox::acknowledge(int number) {
    const auto found = std::ranges::find(entries, number, &entry::number);
    if (found == entries.end())
        return;
    // Acknowledgements may come out of order. With five sent, removing the third leaves `sent` at
    // 4, still the boundary; unknown or repeated numbers change nothing.
    if (static_cast<std::size_t>(found - entries.begin()) < sent)
        --sent;
    held_bytes -= found->packet.size();
    entries.erase(found);
}

bool outbox::overflowing() const {
    return entries.size() > max_entries || held_bytes > max_bytes;
}

void outbox::send_new(transport& network, connection_id to, date_time now) {
    // A new connection has received nothing, so everything still held goes out again, oldest
    // first.
    if (to != connection)
        sent = 0;
    connection = to;
    for (; sent < entries.size(); ++sent) {
        network.send(to, entries[sent].packet, send_mode::reliable);
        entries[sent].sent_at = now;
    }
}

void outbox::send_overdue(transport& network, connection_id to, date_time now) {
    // Looks at no more than the first 32, so with 40 sent the last 8 wait until earlier ones are
    // acknowledged.
    for (std::size_t i = 0; i < std::min(sent, resend_at_once); ++i) {
        if (now - entries[i].sent_at >= resend_after) {
            network.send(to, entries[i].packet, send_mode::reliable);
            entries[i].sent_at = now;
        }
    }
}

} // namespace vx::relaying
