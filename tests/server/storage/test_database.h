// The server's tests run on SQLite, unless VANTORIX_TEST_POSTGRESQL holds the address of a database to wipe.
#pragma once

#include "server/config.h"
#include "server/storage/database.h"

#include <cstdlib>

namespace vx {

inline server_config config_with_empty_database(const std::filesystem::path& folder) {
    server_config config{.folder = folder};
    if (const char* address = std::getenv("VANTORIX_TEST_POSTGRESQL")) {
        config.postgresql = address;
        storage::database(address).write([](storage::transaction& t) {
            t.execute("drop schema public cascade");
            t.execute("create schema public");
        });
    }
    return config;
}

} // namespace vx
