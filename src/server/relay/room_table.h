// Every room, and which of them each account sits in.
#pragma once

#include "server/relay/room.h"

#include <random>
#include <unordered_map>

namespace vx::relaying {

// A player's place; empty when there is none. Good until a seat of that room is added or removed.
struct place {
    room* in = nullptr;
    seat* at = nullptr;

    explicit operator bool() const { return at != nullptr; }
};

class room_table {
public:
    room& create(const room_model& settings, date_time now);
    void erase(room& closed);
    room* find(const std::string& id);

    void add_seat(room& target, seat taken);
    void remove_seat(room& from, std::string account);
    // The seat stays in its room, for the result, but the account is no longer tied to it.
    void forget(const std::string& account) { room_of.erase(account); }

    place place_of(const std::string& account);
    // Empty unless the account sits in that very room, and has not left it.
    place place_of(const std::string& account, const std::string& room_id);

    auto begin() { return rooms.begin(); }
    auto end() { return rooms.end(); }

private:
    std::unordered_map<std::string, room> rooms;
    std::unordered_map<std::string, room*> room_of;
    std::mt19937_64 random{std::random_device{}()};
};

} // namespace vx::relaying
