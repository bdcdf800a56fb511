// What the back end holds against the players' own word on their matches: each seat of a match that the game
// server relayed, as it saw it, and when an account's rated match began.
#pragma once

#include "server/storage/database.h"
#include "server/storage/operations.h"

namespace vx::storage {

struct relayed_seat {
    std::string room_id;
    std::string team;
    bool rated = false;
    timestamp started_at = 0;
    timestamp ended_at = 0; // 0 while the match runs
    std::string winner;     // a team tag; empty for a match that ended without one
    bool left_early = false;

    bool running() const { return ended_at == 0; }
    bool won() const { return !running() && !left_early && !winner.empty() && winner == team; }
};

// `server` is the game server that relays it, as it is listed.
void relayed_match_began(transaction& t, std::string_view room_id, int uid, std::string_view team, bool rated,
                         timestamp now, const game_server& server);
void relayed_match_ended(transaction& t, std::string_view room_id, int uid, std::string_view winner,
                         bool left_early, timestamp now);
// The newest relayed match of the account that still ran at `since` or began later. One that never ended,
// since its server went down, counts only while it may still run: up to `longest` after it began.
std::optional<relayed_seat> relayed_match_since(transaction& t, int uid, timestamp since, timestamp longest);
// A game server that went down never ends its matches: they end, without a winner, when it was due to be
// heard from again, its last announcement and a period later. At its next start for those of its last run,
// and once it has been silent a while for the others' sake. A later match of the same player then begins
// after them: a game notices a lost game server and gives its match up later than that.
void end_matches_of_last_run(transaction& t, const game_server& server, timestamp now);
void end_matches_of_silent_servers(transaction& t, timestamp now);

struct match_clock {
    timestamp started_at = 0;
    timestamp first_report_at = 0; // of a result that had to wait for the game server; 0 before
    timestamp last_win_at = 0;     // when the account's last win was booked, whatever the match; 0 for none
};

std::optional<match_clock> match_clock_of(transaction& t, int uid);
void set_match_clock(transaction& t, int uid, const match_clock& clock);

} // namespace vx::storage
