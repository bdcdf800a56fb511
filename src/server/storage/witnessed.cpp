/*
 * Keeps a row for each account and room of a relayed match, and one clock row per account. A match
 * row starts with ended_at 0 and is ended by a report or, failing that, by what game_servers last
 * heard of its server. Each way of ending touches only rows whose ended_at is still 0, so the
 * first end stands.
 */
#include "server/storage/witnessed.h"

#include <algorithm>

namespace vx::storage {

void relayed_match_began(transaction& t, std::string_view room_id, int uid, std::string_view team, bool rated,
                         timestamp now, const game_server& server) {
    // A repeated start for the same account and room changes nothing, so the first start time and
    // any recorded end survive.
    t.execute(
        "insert into relayed_matches (uid, room_id, team, rated, started_at, ended_at, winner, left_early, "
        "server_host, server_name) values (?, ?, ?, ?, ?, 0, '', 0, ?, ?) on conflict do nothing",
        uid, room_id, team, rated, now, server.host, server.name);
}

// Call this before announce_game_server in the new run, which deletes the old row and its seen_at.
// Last seen at 1000, a restart at 1500 ends the matches at 1020; a restart at 1005 ends them at
// 1005, never in the future.
void end_matches_of_last_run(transaction& t, const game_server& server, timestamp now) {
    const timestamp seen =
        t.value<timestamp>("select max(seen_at) from game_servers where host = ? and name = ?", server.host,
                           server.name)
            .value_or(0);
    // A run that never announced itself ended as it began.
    if (seen == 0)
        t.execute(
            "update relayed_matches set ended_at = started_at where ended_at = 0 and server_host = ? and "
            "server_name = ?",
            server.host, server.name);
    else
        t.execute("update relayed_matches set ended_at = ? where ended_at = 0 and server_host = ? and "
                  "server_name = ?",
                  std::min(seen + announce_period, now), server.host, server.name);
}

void end_matches_of_silent_servers(transaction& t, timestamp now) {
    // At 1060, a server last seen at 1000 is just silent enough, and its matches end at 1020.
    // Servers without a row in game_servers are passed over.
    t.execute("update relayed_matches set ended_at = (select max(seen_at) from game_servers where host = "
              "server_host and name = server_name) + ? where ended_at = 0 and exists (select 1 from "
              "game_servers where host = server_host and name = server_name and seen_at <= ?)",
              announce_period, now - silent_after);
}

void relayed_match_ended(transaction& t, std::string_view room_id, int uid, std::string_view winner,
                         bool left_early, timestamp now) {
    t.execute("update relayed_matches set ended_at = ?, winner = ?, left_early = ? "
              "where uid = ? and room_id = ? and ended_at = 0",
              now, winner, left_early, uid, room_id);
}

std::optional<relayed_seat> relayed_match_since(transaction& t, int uid, timestamp since, timestamp longest) {
    // With since 5000 and longest 3600, a running match counts if it began at 1400 or later, an
    // ended one if it ended at 5000 or later.
    return first(
        t.records<relayed_seat, std::string, std::string, bool, timestamp, timestamp, std::string, bool>(
            "select room_id, team, rated, started_at, ended_at, winner, left_early from relayed_matches "
            "where uid = ? and ((ended_at = 0 and started_at >= ?) or ended_at >= ?) "
            "order by started_at desc limit 1",
            uid, since - longest, since));
}

std::optional<match_clock> match_clock_of(transaction& t, int uid) {
    return first(t.records<match_clock, timestamp, timestamp, timestamp>(
        "select started_at, first_report_at, last_win_at from match_clocks where uid = ?", uid));
}

void set_match_clock(transaction& t, int uid, const match_clock& clock) {
    // All three times are overwritten, so to change one, pass the others as match_clock_of gave
    // them.
    t.execute("insert into match_clocks (uid, started_at, first_report_at, last_win_at) values (?, ?, ?, ?) "
              "on conflict (uid) do update set started_at = excluded.started_at, first_report_at = "
              "excluded.first_report_at, last_win_at = excluded.last_win_at",
              uid, clock.started_at, clock.first_report_at, clock.last_win_at);
}

} // namespace vx::storage
