// The back end that a game talks to: the one named in an address file, or else a server of its own, on
// loopback, whose data lies in the profile.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "protocol/server_address.h"

namespace vx {

class server;

class back_end_choice {
public:
    // Throws std::runtime_error when the file cannot be used, or the server cannot start.
    back_end_choice(const std::filesystem::path& address_file, const std::filesystem::path& profile);
    ~back_end_choice();

    const server_address& address() const { return chosen; }
    // Null with an address file.
    server* embedded() const { return own.get(); }

    // Given the game's real time each frame. A server of its own times rated matches by it, since the game
    // may run faster than the wall clock, as the lab runs it.
    void keep_time(double game_real_time);

private:
    std::int64_t match_time() const;

    const std::int64_t started_at;
    double game_started_at = -1; // the game's real time at the first frame
    std::atomic<std::int64_t> game_elapsed{0};
    std::unique_ptr<server> own;
    server_address chosen;
};

} // namespace vx
