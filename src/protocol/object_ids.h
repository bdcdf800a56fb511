// Every object of a match is named by the player who made it: "pl", that player's slot in the room, "-", and
// that player's own count. So the game server and every copy can tell whose word an object's id is.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace vx {

// The slot that an object id names; nothing for an id of another form, such as a tutorial's fixed ones.
inline std::optional<int> slot_of_id(std::string_view id) {
    if (!id.starts_with("pl"))
        return std::nullopt;
    int slot = -1;
    const char* end = id.data() + id.size();
    const auto [after, failed] = std::from_chars(id.data() + 2, end, slot);
    if (failed != std::errc{} || after == end || *after != '-' || slot < 0)
        return std::nullopt;
    return slot;
}

} // namespace vx
