// The player's place, and the best players.
#pragma once

#include "online/back_end.h"

namespace vx {

struct strct_pl_scoreboard {
    std::string displayname;
    int xp = 0, wincount = 0, loosecount = 0;
};

// The best players' rows as one record; read only by `CreatedatascoreboardFromJSON`.
struct strct_all_data_score_board {
    std::vector<strct_pl_scoreboard> scoreboard_data;
};

class score_board_service : public web_client {
public:
    using web_client::web_client;

    void get_score_board();
    void get_myrank_s1();

    // As last downloaded; places count from 1.
    int player_rank = 0, player_rank_s1 = 0;
    std::vector<strct_pl_scoreboard> scoreboard_data;

    // Reads the record from its text; nothing in the game calls it. A text that is not one JSON object throws
    // std::invalid_argument.
    static strct_all_data_score_board CreatedatascoreboardFromJSON(std::string_view json);

    event<> on_score_board;
    event<> on_season_rank;

private:
    routine get_myrank();
    routine get_data_scoreboard();
    routine get_myrank_s1_enum();
};

} // namespace vx
