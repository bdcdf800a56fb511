// What an operator chooses about the game server.
#pragma once

#include <cstdint>
#include <string>

namespace vx {

struct relay_options {
    std::string address = "127.0.0.1"; // "0.0.0.0" listens on every interface
    std::uint16_t port = 0;            // 0 takes any free port
    int max_clients = 2000;            // on each port, at most 4095
    int half_open_per_address = 32;    // handshakes under way from one address
    int unregistered_per_address = 16; // connections from one address that have not registered yet
    int threads = 1;                   // each with a UDP port of its own: port, port + 1, ...
    float newest_app_version = 0;      // older games are told to update
    std::string recordings_folder;     // empty: matches are not recorded
    int recordings_kept = 200;
    // Chat lines that one account may send in a minute: as many at once, then one each 60 / this seconds.
    // 0 is no limit.
    int chat_lines_per_minute = 20;
};

} // namespace vx
