/*
 * Reads lock conditions from data into lists of goals and judges them by the player's stored
 * statistics. The goals table gives each kind its field name for read, its statistic for
 * statistic_of and its text for chk_unlock. chk_unlock goes by the last goal and stores a success,
 * while any_goal_met is content with any goal and writes nothing.
 */
#include "menu/unlocks/unlock_condition.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "online/record/rank_table.h"

namespace vx {
namespace {

using goal = strct_lock_reward::goal;

// A row's position is the value of its goal: read turns the index into a goal, and the other
// functions turn the goal back into an index. A new goal needs its row at the same place as in the
// enum.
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

// What the player has of the goal's statistic.
int statistic_of(const strct_lock_reward::part& part, const safeCalculator& store, const rank_table& ranks) {
    // A rank has no statistic of its own; it follows from the experience points, whatever the
    // faction.
    if (part.kind == goal::rank)
        return ranks.level_of(store.GetInt("xp", 0));
    // Wins with faction 2 are read from "nmwincountcountry2"; a key that was never written counts
    // as 0.
    return store.GetInt(goals[int(part.kind)].statistic + std::to_string(part.faction), 0);
}

// For a time, less is better: with a need of 600, 540 is met and 610 is not. The other goals count
// upwards, and reaching the need exactly is enough for both.
bool met(const strct_lock_reward::part& part, int have) {
    // A best time of 0 means that the player has never won.
    return part.kind == goal::win_in_time ? have > 0 && have <= part.need : have >= part.need;
}

} // namespace

std::optional<strct_lock_reward> strct_lock_reward::read(const data_node& table, const catalogue& items,
                                                         const rank_table& ranks, int own_faction) {
    if (!table)
        return std::nullopt;
    strct_lock_reward found;
    // The loop follows the goals table, not the data, so a condition written as rank and then wins
    // still gets wins first and rank last, and the rank decides.
    for (int index = 0; index < int(std::size(goals)); ++index) {
        const data_node value = table[goals[index].field];
        if (!value)
            continue;
        part& each = found.parts.emplace_back(part{.kind = goal(index)});
        // A goal of its own faction is a table; otherwise the whole condition's `with` holds.
        const bool own = value.is_table();
        const data_node amount = own ? value["need"] : value;
        // The goal's own faction comes before the one of the whole condition; without either,
        // own_faction is looked up below.
        const data_node with = own && value["with"] ? value["with"] : table["with"];
        if (each.kind == goal::rank) {
            each.need = ranks.get_lvlxp(amount.text());
        } else if (const faction_entry* faction =
                       with ? items.faction(with.text()) : items.faction(own_faction)) {
            each.faction = faction->index;
            each.need = amount.integer();
        } else {
            with.fail("is not a faction");
        }
        // chk_unlock divides by the need, so 0 must not get through. The flawless win's text has
        // no place for a count, so only 1 is accepted.
        if (each.need < 1 || (each.kind == goal::flawless_win && each.need != 1))
            amount.fail("is not a goal that can be worked for");
    }
    // With no goals, chk_unlock would never find the condition met and could not say what to do.
    if (found.parts.empty())
        table.fail("has no goal");
    return found;
}

strct_unlock_result chk_unlock(const std::optional<strct_lock_reward>& condition, const std::string& key_buy,
                               safeCalculator& store, const rank_table& ranks) {
    // The stored flag comes before the condition, so what was once opened stays open even if its
    // goals are changed or removed.
    if (!key_buy.empty() && store.GetInt(key_buy, 0) == 1)
        return {.have_unlocker = condition.has_value(), .is_unlocked = true};
    // Neither flag is set here: without a condition the thing is not unlocked, yet locked() is
    // false as well.
    if (!condition)
        return {};

    // The last goal decides; the text is that of the last one still to do, which is then the deciding one.
    strct_unlock_result result{.have_unlocker = true};
    // With 1 of 3 wins and a rank that is reached, the rank comes last and opens the lock; the
    // text about the wins is then dropped by the fresh result returned below.
    for (const auto& part : condition->parts) {
        const int have = statistic_of(part, store, ranks);
        result.is_unlocked = met(part, have);
        if (result.is_unlocked)
            continue;
        const bool timed = part.kind == goal::win_in_time, ranked = part.kind == goal::rank;
        const std::string subject =
            ranked ? ranks.player_lvlup_xp_list[part.need].name : chk_name_country(store, part.faction);
        // Every text gets the same three arguments, and fmt ignores those it does not name. Times
        // are kept in seconds but told in minutes: 450 becomes 7.5.
        result.text = fmt::format(fmt::runtime(goals[int(part.kind)].text),
                                  float(part.need) / (timed ? 60 : 1), subject, have);
        // An unmet count is below its need, so this stays under 1: 2 of 8 buildings give 0.25. A
        // time has no such share and gives 0.
        result.progress = timed ? 0 : float(have) / float(part.need);
    }
    if (result.is_unlocked) {
        if (!key_buy.empty())
            store.set_chksum(key_buy, 1);
        return {.have_unlocker = true, .is_unlocked = true};
    }
    return result;
}

bool any_goal_met(const strct_lock_reward& condition, const safeCalculator& store, const rank_table& ranks) {
    return std::ranges::any_of(condition.parts,
                               [&](const auto& part) { return met(part, statistic_of(part, store, ranks)); });
}

std::string chk_name_country(const safeCalculator& store, int nm) {
    return store.GetString("namecountry" + std::to_string(nm), "");
}

} // namespace vx
