// A whole Vantorix server, web back end and game server, on threads of its own. `vantorix-server` runs one,
// and so does a game that was given no other:
//
//     server local({.folder = profile / "server"});
//     connect_to(local.address());
#pragma once

#include "server/config.h"

#include <memory>

namespace vx {

namespace storage {
class database;
}

class server {
public:
    // Serves from the moment it returns. Throws std::runtime_error, saying what stood in the way.
    explicit server(server_config config);
    // Finishes the requests that are under way.
    ~server();

    // For a process whose standard output is not the server's: only warnings and errors, on standard error.
    static void log_only_trouble();

    // What a game needs to use this server. It is also written to `server_config::address_file`.
    const server_address& address() const;
    int web_port() const;
    int game_port() const;

    storage::database& database();

private:
    struct parts;
    std::unique_ptr<parts> running;
};

} // namespace vx
