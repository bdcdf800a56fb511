// What running the service needs kept: its own values, the game servers that share the database, match
// history and the reports that wait for an operator.
#pragma once

#include "server/storage/database.h"

namespace vx::storage {

std::optional<std::string> server_value(transaction& t, std::string_view name);
void set_server_value(transaction& t, std::string_view name, std::string_view value);

struct game_server {
    std::string host;
    int port = 0;
    std::string name;
};

// A game server stays in the list while it announces itself this often.
inline constexpr int announce_period = 20;
// One that has not for this long has gone.
inline constexpr int silent_after = 3 * announce_period;

void announce_game_server(transaction& t, const game_server& server, timestamp now);
void withdraw_game_server(transaction& t, const game_server& server);
// In the same order on every host, so that all players start in the same lobby.
std::vector<game_server> live_game_servers(transaction& t, timestamp now);

// Only each player's latest matches are kept.
void add_to_history(transaction& t, std::string_view username, std::string_view record);
std::vector<std::string> history_of(transaction& t, std::string_view username, int limit);

enum class report_kind { player, chat, error };

struct report {
    timestamp created_at = 0;
    std::string author;
    std::string body;
};

// At most `kept` reports of each kind are kept; beyond that, the author who holds the most loses its oldest
// (of those who hold as many, first one that is not an account with a contact).
inline constexpr int reports_kept = 10000;
void add_report(transaction& t, report_kind kind, const report& added, int kept = reports_kept);
std::vector<report> latest_reports(transaction& t, report_kind kind, int limit);

} // namespace vx::storage
