#include "match/relay/command_outbox.h"

#include <algorithm>

#include "match/server_base.h"
#include "protocol/messages.h"

namespace vx {
namespace {

// Explosions are seen by every copy, so another player's report of the same one may come back in place of
// ours. Only the owner gives the other commands, and the server passes those on in the order it got them, or
// refuses them.
bool owners_only(ClientToServerId kind) {
    return kind != ClientToServerId::client_to_sv_explode &&
           kind != ClientToServerId::client_to_sv_explode_airplane;
}

} // namespace

command_outbox::command_outbox(server_base& owner) : match_part(owner) {
    sv.connection.on_registered.subscribe(*this, [this] { registered(); });
    sv.on_match_left.subscribe(*this, [this] { entries.clear(); });
}

bool command_outbox::post(ClientToServerId kind, bytes key, bytes packet) {
    if (entries.size() >= most_waiting)
        return false;
    entry& added = entries.emplace_back(entry{kind, std::move(key), std::move(packet)});
    if (can_send() && sv.connection.send_packet(added.packet, send_mode::reliable))
        added.session = sv.connection.session;
    return true;
}

void command_outbox::came_back(ClientToServerId kind, const bytes& key) {
    const auto found = std::ranges::find_if(
        entries, [&](const entry& each) { return each.kind == kind && each.key == key; });
    if (found == entries.end())
        return;
    const int session = found->session;
    const auto before = entries.erase(found);
    // What the same connection carried before it has come back already, unless the server refused it.
    if (owners_only(kind) && session != 0)
        entries.erase(std::remove_if(entries.begin(), before,
                                     [&](const entry& each) {
                                         return owners_only(each.kind) && each.session == session;
                                     }),
                      before);
}

// After a reconnect the server first sends again all that it held for us, and only then answers; so the
// answer to a request made now tells what never reached it.
void command_outbox::registered() {
    if (entries.empty())
        settled = sv.connection.session;
    else
        sv.connection.send(to_server::send_time{sv.room.roomid});
}

void command_outbox::caught_up() {
    if (!sv.connection.registered || settled == sv.connection.session)
        return;
    settled = sv.connection.session;
    if (!entries.empty())
        addmsg("send again " + std::to_string(entries.size()) + " commands after a reconnect");
    for (entry& each : entries)
        if (sv.connection.send_packet(each.packet, send_mode::reliable))
            each.session = settled;
}

bool command_outbox::can_send() const {
    return sv.connection.registered && settled == sv.connection.session;
}

const std::string& command_outbox::own_team() const {
    return match.team_tag;
}

} // namespace vx
