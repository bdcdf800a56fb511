#include "server/storage/operations.h"

namespace vx::storage {
namespace {

constexpr int matches_kept = 30;

} // namespace

std::optional<std::string> server_value(transaction& t, std::string_view name) {
    return t.value<std::string>("select value from server_values where name = ?", name);
}

void set_server_value(transaction& t, std::string_view name, std::string_view value) {
    t.execute(
        "insert into server_values values (?, ?) on conflict (name) do update set value = excluded.value",
        name, value);
}

void announce_game_server(transaction& t, const game_server& server, timestamp now) {
    // The same name at another port is this server's last run, if that could not withdraw.
    t.execute("delete from game_servers where host = ? and (port = ? or name = ?)", server.host, server.port,
              server.name);
    t.execute("insert into game_servers values (?, ?, ?, ?)", server.host, server.port, server.name, now);
}

void withdraw_game_server(transaction& t, const game_server& server) {
    t.execute("delete from game_servers where host = ? and port = ?", server.host, server.port);
}

std::vector<game_server> live_game_servers(transaction& t, timestamp now) {
    return t.records<game_server, std::string, int, std::string>(
        "select host, port, name from game_servers where seen_at > ? order by name, host, port",
        now - silent_after);
}

void add_to_history(transaction& t, std::string_view username, std::string_view record) {
    const int serial =
        t.value<int>("select max(serial) from match_history where username = ?", username).value_or(0) + 1;
    t.execute("insert into match_history values (?, ?, ?)", username, serial, record);
    t.execute("delete from match_history where username = ? and serial <= ?", username,
              serial - matches_kept);
}

std::vector<std::string> history_of(transaction& t, std::string_view username, int limit) {
    return t.column<std::string>(
        "select record from match_history where username = ? order by serial desc limit ?", username, limit);
}

void add_report(transaction& t, report_kind kind, const report& added, int kept) {
    const auto serial =
        t.value<std::int64_t>("select max(serial) from reports where kind = ?", kind).value_or(0) + 1;
    t.execute("insert into reports values (?, ?, ?, ?, ?)", kind, serial, added.created_at, added.author,
              added.body);
    // The oldest report of the author who holds the most goes first, so that many authors, each sending as
    // often as it may, push out their own reports before one of an author who sent few. Of authors who hold
    // as many, a guest or an address goes before a player who gave a contact: a stranger makes guests and
    // addresses by the hundred an hour, while each contact must be proven.
    for (auto held = t.value<std::int64_t>("select count(*) from reports where kind = ?", kind).value_or(0);
         held > kept; --held) {
        const auto most = t.value<std::string>(
            "select r.author from reports r left join accounts a on a.username = r.author where r.kind = ? "
            "group by r.author order by count(*) desc, "
            "max(case when a.email <> '' or a.phone <> '' then 1 else 0 end), min(r.serial) limit 1",
            kind);
        t.execute("delete from reports where kind = ? and serial = (select min(serial) from reports where "
                  "kind = ? and author = ?)",
                  kind, kind, most.value_or(""));
    }
}

std::vector<report> latest_reports(transaction& t, report_kind kind, int limit) {
    return t.records<report, timestamp, std::string, std::string>(
        "select created_at, author, body from reports where kind = ? order by serial desc limit ?", kind,
        limit);
}

} // namespace vx::storage
