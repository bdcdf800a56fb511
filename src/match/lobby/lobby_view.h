// What the menu's lobby shows of the room, as plain data.
#pragma once

#include <optional>
#include <vector>

#include "match/match_part.h"

namespace vx {

struct lobby_seat {
    enum class kind { empty, player };

    kind shows = kind::empty;
    // A button that opens the ally list to invite someone into this slot.
    bool add_ally = false;
    std::string name;
    int xp = 0;
    // Nothing when the faction is hidden behind a question mark.
    std::optional<int> nm_country;
    bool is_mine = false;
};

class lobby_view : public match_part {
public:
    using match_part::match_part;

    // By room slot; empty while there is no room. The custom game shows only their factions.
    std::vector<lobby_seat> seats;
    event<> on_changed;
    // The lobby's slots are emptied: what the menu placed in them goes too.
    event<> on_cleared;

    // Makes `seats` from the coordinator's room; online, only when the number of players has changed.
    void show_players();
    void clear();

    // The names of a team, joined by " && ".
    std::string find_playername_with_tematag(const std::string& team_tag) const;

private:
    bool hides(const char* setting, const std::string& netid) const;
    void show_player(int slot, bool hiding);
    // The slots whose add-ally buttons the room of the player's own gets.
    std::vector<int> free_anchors() const;

    std::size_t last_nm_players = 0;
};

} // namespace vx
