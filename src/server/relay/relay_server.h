// The running game server: it listens from its construction to its destruction, on threads of its own.
#pragma once

#include "server/relay/directory.h"
#include "server/relay/relay_options.h"

#include <memory>

namespace vx {

class relay_server {
public:
    // Throws when it cannot listen, or cannot read the settings. The directory must outlive it.
    relay_server(const relay_options& options, directory& accounts);
    // Disconnects the clients, and finishes writing results and recordings.
    ~relay_server();

    std::uint16_t port() const;

    // News from the web back end for a player who may be online. Any thread may call these.
    void ally_requested(const pl_data_lite& by, const std::string& to);
    void ally_accepted(const pl_data_lite& by, const std::string& requester);

private:
    struct parts;
    std::unique_ptr<parts> self;
};

} // namespace vx
