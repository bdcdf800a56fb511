// The preference store in an SQLite file. Reads come from memory, and a flush writes what changed in one
// transaction, so that killing the process at any moment loses no flushed entry.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/device/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

class sqlite_preferences final : public preference_store {
public:
    using problem_call = std::function<void(const std::string&)>;

    // A damaged file is set aside under another name, which `report` is told, and the store starts empty.
    // Throws std::runtime_error when the file cannot be opened for any other reason.
    sqlite_preferences(std::filesystem::path file, problem_call report);
    ~sqlite_preferences() override;

    std::optional<std::string> get(const std::string& key) const override;
    void set(const std::string& key, const std::string& value) override;
    void erase_all() override;
    // When the disk refuses, it reports that and keeps the changes for the next flush.
    void flush() override;

private:
    struct closer {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using statement = std::unique_ptr<sqlite3_stmt, closer>;

    // These give SQLite's result code.
    int open();
    int execute(const char* sql);
    int prepare(const char* sql, statement& into);
    int check_integrity();
    int read_entries();
    int write_changes();

    void set_aside();

    std::filesystem::path file;
    problem_call report;
    std::unique_ptr<sqlite3, closer> database;
    statement write;
    std::unordered_map<std::string, std::string> entries;
    std::unordered_set<std::string> changed;
    bool erased = false, failing = false;
};

} // namespace vx
