// The back end that a game talks to: the one named in an address file, or else a server of its own, on
// loopback, whose data lies in the profile.
#pragma once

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

private:
    std::unique_ptr<server> own;
    server_address chosen;
};

} // namespace vx
