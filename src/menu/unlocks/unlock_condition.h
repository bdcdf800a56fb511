// What a player must achieve in ranked play to open a faction, a unit or a skin. The one judge of all locks.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vx {

class catalogue;
class data_node;
class rank_table;
class safeCalculator;

struct strct_lock_reward {
    enum class goal { wins, win_in_time, buildings, flawless_win, rank, missiles, wins_in_a_row };

    // One goal of the seven, with the faction whose statistic it reads.
    struct part {
        goal kind = goal::wins;
        int faction = 0;
        // A count, seconds, or a rank's level.
        int need = 1;
    };

    // Any of these, each but the rank with `with = "ir"`: { wins = 3 }, { win_within = 600 } (seconds),
    // { buildings = 8 }, { flawless_wins = 1 }, { rank = "NAME" }, { missiles = 10 }, { wins_in_a_row = 3 }.
    // A goal may name its own faction: { wins = { need = 3, with = "ch" } }. Nothing for an absent node;
    // throws content_error for a wrong one. With an `own_faction`, `with` may be left out.
    static std::optional<strct_lock_reward> read(const data_node& table, const catalogue& items,
                                                 const rank_table& ranks, int own_faction = -1);

    // In the order of `goal`. The last one decides whether the whole is met.
    std::vector<part> parts;
};

struct strct_unlock_result {
    bool have_unlocker = false, is_unlocked = false;
    // While it is locked: what is still to do, and how far that has come, from 0 to 1.
    std::string text;
    float progress = 0;

    bool locked() const { return have_unlocker && !is_unlocked; }
};

// Something whose `key_buy` holds 1 is open for good, and a condition that is met writes that 1.
strct_unlock_result chk_unlock(const std::optional<strct_lock_reward>& condition, const std::string& key_buy,
                               safeCalculator& store, const rank_table& ranks);

// Whether any one of the goals is met; the stored flag is neither read nor written.
bool any_goal_met(const strct_lock_reward& condition, const safeCalculator& store, const rank_table& ranks);

// A faction's name, as the settings have it.
std::string chk_name_country(const safeCalculator& store, int nm);

} // namespace vx
