#include "server/storage/database.h"

#include "server/storage/schema.h"

// Nothing here passes Boost types, so its headers need not be installed.
#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST

#include <soci/soci.h>

// The back ends' own headers would pull in those of both client libraries.
namespace soci {
extern "C" backend_factory const* factory_sqlite3();
extern "C" backend_factory const* factory_postgresql();
} // namespace soci

namespace vx::storage {
namespace {

std::string with_named_parameters(std::string_view text) {
    std::string named;
    int count = 0;
    for (const char c : text)
        named += c == '?' ? ":p" + std::to_string(count++) : std::string(1, c);
    return named;
}

} // namespace

transaction::result transaction::run(sql text, std::vector<parameter> parameters, std::size_t columns) {
    std::vector<std::string> row(columns);
    std::vector<soci::indicator> present(columns);
    soci::statement statement(session);
    for (parameter& each : parameters)
        std::visit([&](auto& value) { statement.exchange(soci::use(value)); }, each);
    for (std::size_t i = 0; i < columns; ++i)
        statement.exchange(soci::into(row[i], present[i]));

    result outcome;
    try {
        statement.alloc();
        statement.prepare(with_named_parameters(text.text), soci::details::st_one_time_query);
        statement.define_and_bind();
        for (bool more = statement.execute(true); more && columns > 0; more = statement.fetch())
            for (std::size_t i = 0; i < columns; ++i)
                outcome.cells.push_back(present[i] == soci::i_null ? "" : row[i]);
        if (columns == 0)
            outcome.changed = statement.get_affected_rows();
    } catch (const soci::soci_error& error) {
        // what() lists the parameters' values and PostgreSQL's later lines quote rows: neither is for the
        // log.
        const std::string reason = error.get_error_message();
        throw std::runtime_error(reason.substr(0, reason.find('\n')) + " in: " + text.text);
    }
    return outcome;
}

database::database(std::string where)
    : location(std::move(where)),
      postgresql(location.starts_with("postgresql://") || location.starts_with("postgres://")) {
    write(migrate);
}

database::~database() = default;

std::unique_ptr<soci::session> database::connect() const {
    if (postgresql) {
        auto session = std::make_unique<soci::session>(*soci::factory_postgresql(), location);
        transaction(*session).execute("set client_min_messages = warning");
        return session;
    }
    if (location.find('"') != location.npos)
        throw std::runtime_error("the database's path may not hold a quotation mark");
    auto session =
        std::make_unique<soci::session>(*soci::factory_sqlite3(), "db=\"" + location + "\" timeout=10");
    transaction setup(*session);
    setup.value<std::string>("pragma journal_mode = wal");
    setup.execute("pragma synchronous = full");
    return session;
}

std::unique_ptr<soci::session> database::begin(bool writes) {
    const auto open = [&](soci::session& session) {
        transaction t(session);
        if (!postgresql) {
            t.execute(writes ? sql("begin immediate") : sql("begin"));
        } else if (writes) {
            t.execute("begin");
            t.value<std::string>("select pg_advisory_xact_lock(1)");
        } else {
            t.execute("begin isolation level repeatable read read only");
        }
    };

    std::unique_ptr<soci::session> session;
    if (const std::lock_guard lock(pool); !idle.empty()) {
        session = std::move(idle.back());
        idle.pop_back();
    }
    if (session) {
        try {
            open(*session);
            return session;
        } catch (const std::runtime_error&) {
            // The database may have restarted while this connection lay idle.
        }
    }
    session = connect();
    open(*session);
    return session;
}

void database::transact(bool writes, const std::function<void(transaction&)>& work) {
    // The database would make writers wait too, but SQLite does so by sleeping and polling.
    std::unique_lock turn(writer, std::defer_lock);
    if (writes)
        turn.lock();

    // On an exception the connection closes, which rolls back.
    auto session = begin(writes);
    transaction current(*session);
    work(current);
    current.execute("commit");

    const std::lock_guard lock(pool);
    idle.push_back(std::move(session));
}

} // namespace vx::storage
