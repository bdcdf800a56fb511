#include "menu/unlocks/unlock_condition.h"

#include <fmt/format.h>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "online/record/rank_table.h"

namespace vx {
namespace {

using goal = strct_lock_reward::goal;

struct goal_words {
    const char* field;
    // The faction's index follows it.
    const char* statistic;
    // Takes what is needed, the faction or rank, and what the player has.
    const char* text;
};

// In the order of `goal`.
constexpr goal_words goals[] = {
    {"wins", "nmwincountcountry", "نیاز به {0} برد با {1} - {2}/{0}"},
    {"win_within", "besttimewincountry", "نیاز به برد با {1} زیر{0} دقیقه"},
    {"buildings", "maxexplodebuilding", "نیاز به تخریب {0} ساختمان دشمن با {1} - {2}/{0}"},
    {"flawless_wins", "countrywitouthexplodebuilding", "نیاز به پیروزی با {1} بدون از دست دادن ساختمان"},
    {"rank", "", "نیاز به رسیدن به درجه {1} - {2}/{0}"},
    {"missiles", "mxshoot_missile", "شلیک {0} عدد موشک با کشور {1} - {2}/{0}"},
    {"wins_in_a_row", "mxplywithoutloosecntry", "نیاز به {0} برد پشت سر هم با {1} - {0}/{2}"},
};

} // namespace

std::optional<strct_lock_reward> strct_lock_reward::read(const data_node& table, const catalogue& items,
                                                         const rank_table& ranks, int own_faction) {
    if (!table)
        return std::nullopt;
    std::optional<strct_lock_reward> found;
    for (int index = 0; index < int(std::size(goals)); ++index) {
        const data_node value = table[goals[index].field];
        if (!value)
            continue;
        if (found)
            table.fail("has more than one goal");
        found = {.kind = goal(index)};
        if (found->kind == goal::rank) {
            found->need = ranks.get_lvlxp(value.text());
        } else if (const faction_entry* faction =
                       table["with"] ? items.faction(table["with"].text()) : items.faction(own_faction)) {
            found->faction = faction->index;
            found->need = value.integer();
        } else {
            table["with"].fail("is not a faction");
        }
        if (found->need < 1 || (found->kind == goal::flawless_win && found->need != 1))
            value.fail("is not a goal that can be worked for");
    }
    if (!found)
        table.fail("has no goal");
    return found;
}

strct_unlock_result chk_unlock(const std::optional<strct_lock_reward>& condition, const std::string& key_buy,
                               safeCalculator& store, const rank_table& ranks) {
    if (!key_buy.empty() && store.GetInt(key_buy, 0) == 1)
        return {.have_unlocker = condition.has_value(), .is_unlocked = true};
    if (!condition)
        return {};

    const auto [kind, faction, need] = *condition;
    const goal_words& words = goals[int(kind)];
    const bool timed = kind == goal::win_in_time, ranked = kind == goal::rank;
    const int have = ranked ? ranks.level_of(store.GetInt("xp", 0))
                            : store.GetInt(words.statistic + std::to_string(faction), 0);
    // A best time of 0 means that the player has never won.
    if (timed ? have > 0 && have <= need : have >= need) {
        if (!key_buy.empty())
            store.set_chksum(key_buy, 1);
        return {.have_unlocker = true, .is_unlocked = true};
    }
    const std::string subject =
        ranked ? ranks.player_lvlup_xp_list[need].name : chk_name_country(store, faction);
    return {.have_unlocker = true,
            .text = fmt::format(fmt::runtime(words.text), float(need) / (timed ? 60 : 1), subject, have),
            .progress = timed ? 0 : float(have) / float(need)};
}

std::string chk_name_country(const safeCalculator& store, int nm) {
    return store.GetString("namecountry" + std::to_string(nm), "");
}

} // namespace vx
