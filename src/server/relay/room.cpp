/*
 * Keeps a room's seats, stage and recording in step: a change of presence is stamped on the seat
 * and also offered to the recording, which takes actions only while the match is running.
 */
#include "server/relay/room.h"

#include <algorithm>
#include <utility>

namespace vx::relaying {
namespace {

// Some 30,000 cards; half an hour of four busy players comes to a third of that.
constexpr std::size_t max_recorded_bytes = 4 << 20;
constexpr std::size_t least_action_size = 128;

} // namespace

// The pointer goes into `seats`, so it must not be kept across adding or removing a seat.
seat* room::find(std::string_view account) {
    const auto found =
        std::ranges::find_if(seats, [&](const seat& each) { return each.account() == account; });
    return found == seats.end() ? nullptr : &*found;
}

room_model room::describe() const {
    room_model record = settings;
    record.room_ready = stage != room_stage::gathering;
    // Relies on the order of room_stage: a match that is over still counts as started.
    record.is_game_start = stage >= room_stage::running;
    record.is_game_end = stage == room_stage::over;
    for (const seat& each : seats)
        record.players.push_back(each.player);
    return record;
}

void room::enter(room_stage next, date_time now) {
    stage = next;
    stage_since = now;
}

void room::mark_absent(seat& at, date_time now) {
    if (at.absent_since)
        return;
    at.absent_since = now;
    record({now, data_str_replay::disconnect, object_event{.owner = at.account()}}, 0);
}

void room::mark_present(seat& at, date_time now) {
    if (!std::exchange(at.absent_since, std::nullopt))
        return;
    record({now, data_str_replay::reconnect, object_event{.owner = at.account()}}, 0);
}

void room::mark_heard(seat& at, date_time now) {
    // Must come before `heard_at` is overwritten, or the gap would always be zero.
    if (now - at.heard_at > silent_after)
        at.heard_since = now;
    at.heard_at = now;
}

void room::assign_teams() {
    for (int slot = 0; seat & each : seats) {
        // With max_player 4, slots 0 and 1 are team0, 2 and 3 team1.
        each.player.teamtag = slot < settings.max_player / 2 ? "team0" : "team1";
        each.player.nm_spawn = slot++;
    }
}

void room::record(replay_action action, std::size_t size) {
    // Presence changes pass size 0 and still count as 128 bytes.
    recorded_bytes += std::max(size, least_action_size);
    if (stage == room_stage::running && recorded_bytes <= max_recorded_bytes)
        actions.push_back(std::move(action));
}

} // namespace vx::relaying
