/*
 * Keeps two maps in step: the rooms by id, and the room that each seated account is tied to.
 * Adding or removing a seat updates both and has the teams assigned anew. The second map points
 * into the first, whose rooms stay where they are as it grows, so a room's accounts are untied
 * before it is erased.
 */
#include "server/relay/room_table.h"

#include <fmt/core.h>

namespace vx::relaying {

room& room_table::create(const room_model& settings, date_time now) {
    // Ids also name matches in the history, which several servers may share.
    std::string id;
    // The shift leaves 56 random bits, which fill exactly 14 hex digits.
    do
        id = fmt::format("{:014x}", random() >> 8);
    while (rooms.contains(id));

    room& created = rooms[id];
    created.settings = settings;
    created.settings.room_id = id;
    created.settings.created_time = format_date_time(now);
    created.stage_since = now;
    return created;
}

void room_table::erase(room& closed) {
    // An account forgotten here may sit in another room by now, and that newer tie has to survive.
    for (const seat& each : closed.seats)
        if (place_of(each.account()).in == &closed)
            forget(each.account());
    rooms.erase(rooms.find(closed.id()));
}

room* room_table::find(const std::string& id) {
    const auto found = rooms.find(id);
    return found == rooms.end() ? nullptr : &found->second;
}

void room_table::add_seat(room& target, seat taken) {
    room_of[taken.account()] = &target;
    target.seats.push_back(std::move(taken));
    target.assign_teams();
}

// `account` is a copy, since a caller may pass the name held in the very seat that is erased.
void room_table::remove_seat(room& from, std::string account) {
    forget(account);
    std::erase_if(from.seats, [&](const seat& each) { return each.account() == account; });
    from.assign_teams();
}

place room_table::place_of(const std::string& account) {
    const auto found = room_of.find(account);
    return found == room_of.end() ? place{} : place{found->second, found->second->find(account)};
}

place room_table::place_of(const std::string& account, const std::string& room_id) {
    const place found = place_of(account);
    if (!found || found.at->player.leftroom || room_id.empty())
        return {};
    return room_id == found.in->id() || room_id == found.at->former_room ? found : place{};
}

} // namespace vx::relaying
