// A room on the game server: its players' seats, from the search until a while after the match.
#pragma once

#include "protocol/replay.h"
#include "server/relay/outbox.h"

#include <optional>
#include <set>

namespace vx::relaying {

enum class room_stage { gathering, loading, running, over };

// A game in a match asks for the match's time every second, so one that has not for longer is silent.
inline constexpr std::chrono::seconds silent_after{3};

struct seat {
    player_model player;
    std::optional<date_time> absent_since;
    date_time polled_at;
    std::string former_room; // the id that the player's messages may still name after two rooms merged
    bool told_room_ready = false;
    // A game that is still setting its battle up would acknowledge commands and throw them away.
    bool in_battle = false;
    bool knows_result = false;
    bool reported_result = false; // sent one of its own
    // When its game last spoke of the match, and since when it has done so without falling silent.
    date_time heard_at;
    date_time heard_since;
    outbox pending;
    std::set<int> recorded_transfers; // a transfer that is sent again is recorded once

    const std::string& account() const { return player.username; }
};

struct room {
    room_model settings; // its players and its progress flags are filled in by describe()
    room_stage stage = room_stage::gathering;
    date_time stage_since;
    date_time started_at;
    bool is_duel = false;
    // The match as it ended. The back end hears of it once the players' reports are in, or a while after the
    // end; reports that name different winners leave it without one.
    room_model outcome;
    bool disputed = false;
    bool outcome_told = false;
    std::vector<seat> seats;
    std::set<std::string> invited;
    std::vector<replay_action> actions;
    std::size_t recorded_bytes = 0;

    const std::string& id() const { return settings.room_id; }
    bool full() const { return seats.size() == settings.max_player; }
    seat* find(std::string_view account);
    room_model describe() const;

    void enter(room_stage next, date_time now);
    // A player's going and coming back, for the sweep and the recording; the earliest going counts.
    void mark_absent(seat& at, date_time now);
    void mark_present(seat& at, date_time now);
    void mark_heard(seat& at, date_time now);
    // The first half of the seats is "team0" and the second "team1", which the game relies on.
    void assign_teams();
    // `size` is what the action weighed on the wire; a recording that has grown too big just ends.
    void record(replay_action action, std::size_t size);
};

} // namespace vx::relaying
