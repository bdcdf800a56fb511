/*
 * Loads the ranks from a data file in rising order of experience and answers lookups on them. An
 * amount of experience leads to a name through get_xpname, the name to an index through get_lvlxp,
 * and progress builds on that index. The lookups rely on the constructor having refused an empty
 * or unsorted list.
 */
#include "online/record/rank_table.h"

#include <algorithm>

#include "engine/data/data_node.h"

namespace vx {

rank_table::rank_table() : rank_table(data_node::load(data_folder() / "online/ranks.toml")) {}

rank_table::rank_table(const data_node& file) {
    auto& ranks = player_lvlup_xp_list;
    for (const data_node& row : file["ranks"].items()) {
        const auto shape =
            rank_shape(row["badge"].choice({"chevron", "rocker", "bar", "star", "sun", "wreath", "crown"}));
        // The strict rise lets get_xpname use a binary search and keeps the divisor in progress
        // above zero.
        if (!ranks.empty() && row["xp"].integer() <= ranks.back().lvlneed)
            row["xp"].fail("must be above that of the rank before");
        ranks.push_back({row["name"].text(), row["xp"].integer(), {shape, row["marks"].integer()}});
    }
    if (ranks.empty())
        file.fail("there are no ranks");
    file.reject_unread();
}

std::string rank_table::get_xpname(int xp) const {
    const auto above = std::ranges::upper_bound(player_lvlup_xp_list, xp, {}, &player_xp_strct::lvlneed);
    return above == player_lvlup_xp_list.begin() ? "" : std::prev(above)->name;
}

int rank_table::get_lvlxp(std::string_view name) const {
    int level = int(player_lvlup_xp_list.size()) - 1;
    while (level > 0 && player_lvlup_xp_list[level].name != name)
        --level;
    return level;
}

// With ranks at 100 and 300, 200 gives 0.5. Below the first rank the level is still 0, so 50 gives
// -0.25, which the clamp turns into 0.
float rank_table::progress(int xp) const {
    const std::size_t level = level_of(xp);
    if (level + 1 == player_lvlup_xp_list.size())
        return 1;
    const float from = player_lvlup_xp_list[level].lvlneed, to = player_lvlup_xp_list[level + 1].lvlneed;
    return std::clamp((float(xp) - from) / (to - from), 0.f, 1.f);
}

} // namespace vx
