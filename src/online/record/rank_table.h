// The ranks that experience earns, from data/online/ranks.toml.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx {

class data_node;

// A badge is `marks` of one shape, which a screen draws.
enum class rank_shape { chevron, rocker, bar, star, sun, wreath, crown };

struct rank_badge {
    rank_shape shape = rank_shape::chevron;
    int marks = 1; // 1 to 4
};

struct player_xp_strct {
    std::string name;
    int lvlneed = 0;
    rank_badge pic;
};

class rank_table {
public:
    rank_table();
    // Throws content_error unless the ranks rise.
    explicit rank_table(const data_node& file);

    std::vector<player_xp_strct> player_lvlup_xp_list;

    // Empty below the first rank.
    std::string get_xpname(int xp) const;
    // 0 for an unknown name.
    int get_lvlxp(std::string_view name) const;

    int level_of(int xp) const { return get_lvlxp(get_xpname(xp)); }
    const player_xp_strct& rank_of(int xp) const { return player_lvlup_xp_list[level_of(xp)]; }
    // How far the next rank has been approached, from 0 to 1; 1 at the last rank.
    float progress(int xp) const;
};

} // namespace vx
