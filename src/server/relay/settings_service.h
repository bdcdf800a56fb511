// Follows the settings file: takes the server's own rules from it, and passes it on to the games, whole
// in compressed chunks, or as single settings when the operator changes some.
#pragma once

#include "protocol/json_value.h"
#include "server/relay/relay_state.h"

#include <map>

namespace vx::relaying {

class settings_service {
public:
    // Reads the file for the first time, and throws when it is not a JSON object.
    settings_service(relay_state& state, client_router& router);

    // Brings a game that holds this version of the settings up to date.
    void update(const session& client, float version);
    // Looks in the background whether the file has changed.
    void refresh();

private:
    struct edition {
        std::string text;
        json_value record;
        std::vector<bytes> chunks; // as messages
    };

    static edition prepare(std::string text);
    void adopt(edition next);
    void announce_changes(const json_value& record);
    void send_chunks(const session& client);

    relay_state& state;
    edition current;
    std::map<std::string, bytes> changes; // since the server started, as messages, by key
};

} // namespace vx::relaying
