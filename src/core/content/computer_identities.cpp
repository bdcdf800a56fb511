/*
 * Reads the computer players' identities in file order.
 */
#include "core/content/computer_identities.h"

#include "engine/data/data_node.h"

namespace vx {

std::vector<strct_ai_player> built_in_computer_identities() {
    const data_node file = data_node::load(data_folder() / "online/computer_players.toml");
    std::vector<strct_ai_player> players;
    // The uid is the count so far plus one: the first row gets 1, the third 3, so inserting a row
    // renumbers those after it.
    for (const data_node& row : file["players"].items())
        players.push_back({int(players.size()) + 1, row["name"].text(), row["faction"].integer(),
                           row["xp"].integer(), row["difficulty"].integer()});
    file.reject_unread();
    return players;
}

} // namespace vx
