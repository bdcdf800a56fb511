// The main panels of the menu, of which exactly one shows at a time.
#pragma once

namespace vx {

enum class menu_page {
    armory = 0,
    profile = 1,
    ranks = 2,
    factions = 3,
    battle = 4, // the mode choice and the search
    support = 5,
    settings = 6,
    clan = 7,
    update = 8,
    home = 9, // with the news
    score_board = 10,
    allies = 11,
    last_results = 12,
    invitations = 13,
    battle_pass = 14,
    chat = 15,
};

} // namespace vx
