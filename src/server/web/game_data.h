// The game's content as the back end hands it out: settings, stocks, crates, computer identities, battle
// pass.
#pragma once

#include "core/content/battle_pass_season.h"
#include "protocol/json_value.h"

#include <string>
#include <vector>

namespace vx::web {

struct stock_rule {
    std::string key;
    int starting = 0;
    int crate_list = -1; // which list of the crates holds it; -1 for none
    bool ground = false;
};

// So many distinct stocks of one list, each raised by at most `most`, or `most_ground` for a ground missile.
struct crate_line_rule {
    int list = 0;
    int items = 0;
    int most = 0;
    int most_ground = 0;
};

struct crate_rule {
    int share = 0; // of the crates that wins earn
    int seconds_to_open = 0;
    std::vector<crate_line_rule> lines;
};

struct game_data {
    std::string settings_file;
    json_value changed_settings; // the entries of that file which differ from the built-in defaults
    double newest_version = 0;
    int exit_xp = 0;
    int max_match_xp = 0;
    int match_length = 0; // seconds

    std::vector<stock_rule> stocks;
    std::vector<crate_rule> crates; // by size
    json_value computer_players;
    std::vector<strct_item_local> battle_pass;

    // `changes` replaces settings by name. Throws for an unknown name or a value of the wrong kind.
    static game_data load(const json_value& changes);
};

} // namespace vx::web
