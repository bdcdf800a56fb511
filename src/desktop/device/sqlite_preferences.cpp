/*
 * Keeps all preferences in memory and SQLite as their lasting copy. Opening checks the file and
 * loads every entry; after that, reads touch only the map, and changes are noted by key until a
 * flush writes them in one transaction. The set of changed keys and the erased flag together
 * describe how the file differs from memory, so they are reset only once a commit has succeeded.
 */
#include "desktop/device/sqlite_preferences.h"

#include <utility>

#include <fmt/core.h>
#include <sqlite3.h>

namespace vx {
namespace {

// SQLite gives a null pointer for an empty blob as well as for NULL, and both become an empty
// string.
std::string column_bytes(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
}

} // namespace

void sqlite_preferences::closer::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void sqlite_preferences::closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

sqlite_preferences::sqlite_preferences(std::filesystem::path path, problem_call on_problem)
    : file(std::move(path)), report(std::move(on_problem)) {
    // Other failures, such as a lock held by another process, do not show that the file is
    // damaged, so it stays in place and the constructor throws.
    int result = open();
    // The plain error means that a table of another shape stands in the place of ours.
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) {
        set_aside();
        result = open();
    }
    if (result != SQLITE_OK)
        throw std::runtime_error(
            fmt::format("Cannot open the preferences in {}: {}", file.string(), sqlite3_errstr(result)));
}

sqlite_preferences::~sqlite_preferences() {
    flush();
}

std::optional<std::string> sqlite_preferences::get(const std::string& key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? std::nullopt : std::optional(found->second);
}

void sqlite_preferences::set(const std::string& key, const std::string& value) {
    const auto [entry, added] = entries.try_emplace(key, value);
    // A new key goes on to be marked as changed even though its value is already in place. Setting
    // an equal value again costs no write.
    if (!added && entry->second == value)
        return;
    entry->second = value;
    changed.insert(key);
}

void sqlite_preferences::erase_all() {
    entries.clear();
    // Every key still listed here must be in the map, or the lookup while writing would throw.
    // Keys set after this call are listed afresh and are written after the DELETE.
    changed.clear();
    erased = true;
}

void sqlite_preferences::flush() {
    if (changed.empty() && !erased)
        return;
    const int result = write_changes();
    if (result == SQLITE_OK) {
        // Clearing would keep, and sweep on every flush, the buckets of the largest batch so far.
        changed = decltype(changed)();
        erased = failing = false;
        return;
    }
    // Ends a transaction that stopped halfway, or the next BEGIN would fail. If none was begun,
    // this fails harmlessly and its result is ignored.
    execute("ROLLBACK");
    // Only the first of several failures in a row is reported; a successful flush arms the report
    // again.
    if (!std::exchange(failing, true))
        report(fmt::format("Cannot save the preferences in {}: {}", file.string(), sqlite3_errstr(result)));
}

int sqlite_preferences::open() {
    sqlite3* opened = nullptr;
    int result = sqlite3_open(file.c_str(), &opened);
    // SQLite usually gives a handle even when opening fails, so it is taken over before the result
    // is looked at, and gets closed either way.
    database.reset(opened);
    if (result != SQLITE_OK)
        return result;
    sqlite3_busy_timeout(opened, 2000);

    // Closing must not write to a file that has not yet proved sound.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if ((result = check_integrity()) != SQLITE_OK)
        return result;
    // A commit to the write-ahead log outlives the process without waiting for the disk. Folding the log
    // into the file does wait, for several frames, so that is left to closing unless the log passes 32 MB.
    result = execute(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 8192;"
        "CREATE TABLE IF NOT EXISTS entries (key BLOB PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID");
    if (result != SQLITE_OK || (result = read_entries()) != SQLITE_OK)
        return result;
    // The file has been checked and read, so closing may fold the log into it again.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // This needs the table to exist, so it comes last.
    return prepare("INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", write);
}

int sqlite_preferences::execute(const char* sql) {
    return sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr);
}

int sqlite_preferences::prepare(const char* sql, statement& into) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(database.get(), sql, -1, &prepared, nullptr);
    into.reset(prepared);
    return result;
}

int sqlite_preferences::check_integrity() {
    statement check;
    int result = prepare("PRAGMA quick_check(1)", check);
    if (result != SQLITE_OK || (result = sqlite3_step(check.get())) != SQLITE_ROW)
        return result;
    return column_bytes(check.get(), 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

int sqlite_preferences::read_entries() {
    statement rows;
    int result = prepare("SELECT key, value FROM entries", rows);
    if (result != SQLITE_OK)
        return result;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW)
        entries.emplace(column_bytes(rows.get(), 0), column_bytes(rows.get(), 1));
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int sqlite_preferences::write_changes() {
    // IMMEDIATE takes the write lock at the start, so a busy database shows up before anything is
    // written. The DELETE shares the transaction with the inserts, so a kill leaves either the old
    // entries or the new ones.
    if (const int result = execute(erased ? "BEGIN IMMEDIATE; DELETE FROM entries" : "BEGIN IMMEDIATE");
        result != SQLITE_OK)
        return result;
    for (const auto& key : changed) {
        const auto& value = entries.at(key);
        // SQLITE_STATIC means that SQLite does not copy the bytes. They lie in the set and the
        // map, which stay unchanged until the step is done.
        sqlite3_bind_blob64(write.get(), 1, key.data(), key.size(), SQLITE_STATIC);
        sqlite3_bind_blob64(write.get(), 2, value.data(), value.size(), SQLITE_STATIC);
        const int result = sqlite3_step(write.get());
        // Reset before the result is checked, so that the statement can be bound again after a
        // failure too.
        sqlite3_reset(write.get());
        if (result != SQLITE_DONE)
            return result;
    }
    return execute("COMMIT");
}

void sqlite_preferences::set_aside() {
    // The statement goes before its connection, and both before the files are moved. Entries read
    // before the damage was met are dropped as well.
    write.reset();
    database.reset();
    entries.clear();

    const auto name = file.string();
    std::string aside;
    // Takes the first free number: with "x.damaged-1" present, the name becomes "x.damaged-2".
    for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number)
        aside = fmt::format("{}.damaged-{}", name, number);
    // The write-ahead log can hold commits that the main file lacks, so it moves along under the
    // matching name.
    for (const char* companion : {"-wal", "-shm", ""})
        if (std::filesystem::exists(name + companion))
            std::filesystem::rename(name + companion, aside + companion);
    report(fmt::format("The saved preferences were damaged. They are kept as {}, and the game starts afresh.",
                       aside));
}

} // namespace vx
