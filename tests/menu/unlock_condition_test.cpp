/*
 * Checks how a goal table from the content becomes a condition, and how that condition is judged
 * against the player's stored statistics. A test reads a table, writes the statistics into the
 * store and asks chk_unlock, whose result holds the text of what is still to be done. An opening
 * is remembered in the same store under the caller's key, so a case has to set that key back to 0
 * before it can see a locked result. Tables that hold no usable goal are refused with
 * content_error while they are read.
 */
#include "menu/unlocks/unlock_condition.h"

#include <gtest/gtest.h>

#include "core/content/catalogue.h"
#include "online/record/rank_table.h"
#include "support/default_settings.h"

namespace vx {
namespace {

// Members are built in the order of their declaration: settings needs items, and store refers into
// settings, so neither may move up.
struct unlock_condition : testing::Test {
    // The table is parsed as the value of a key and taken out again, the way it stands in a
    // content file.
    std::optional<strct_lock_reward> read(const std::string& table) const {
        return strct_lock_reward::read(data_node::parse("unlock = " + table, "test")["unlock"], items, ranks);
    }

    const catalogue items;
    const rank_table ranks;
    default_settings settings{items};
    safeCalculator& store = settings.store;
};

TEST_F(unlock_condition, opens_at_its_goal_and_stays_open) {
    // For most goals more is better and short_of lies just below the goal. A best time works the
    // other way: 151 seconds miss a goal of 150, and 0 means no win yet, so it stays locked while
    // 1 second is enough.
    const struct {
        const char *table, *statistic;
        int short_of, enough;
        const char* text;
    } cases[] = {
        {R"({ wins = 3, with = "ch" })", "nmwincountcountry1", 2, 3, "نیاز به 3 برد با بلوک شرق - 2/3"},
        {R"({ win_within = 150, with = "ir" })", "besttimewincountry0", 151, 150,
         "نیاز به برد با پرشیا زیر2.5 دقیقه"},
        {R"({ win_within = 600, with = "ir" })", "besttimewincountry0", 0, 1,
         "نیاز به برد با پرشیا زیر10 دقیقه"},
        {R"({ buildings = 8, with = "ir" })", "maxexplodebuilding0", 7, 8,
         "نیاز به تخریب 8 ساختمان دشمن با پرشیا - 7/8"},
        {R"({ flawless_wins = 1, with = "ir" })", "countrywitouthexplodebuilding0", 0, 1,
         "نیاز به پیروزی با پرشیا بدون از دست دادن ساختمان"},
        {R"({ rank = "سرجوخه" })", "xp", 79'999, 80'000, "نیاز به رسیدن به درجه سرجوخه - 1/2"},
        {R"({ missiles = 10, with = "ir" })", "mxshoot_missile0", 9, 10,
         "شلیک 10 عدد موشک با کشور پرشیا - 9/10"},
        {R"({ wins_in_a_row = 3, with = "ir" })", "mxplywithoutloosecntry0", 1, 3,
         "نیاز به 3 برد پشت سر هم با پرشیا - 3/1"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.table);
        const auto judge = [&](int value) {
            store.set_chksum(each.statistic, value);
            return chk_unlock(read(each.table), "key", store, ranks);
        };
        store.set_chksum("key", 0);
        EXPECT_TRUE(judge(each.short_of).locked());
        EXPECT_EQ(judge(each.short_of).text, each.text);
        EXPECT_FALSE(judge(each.enough).locked());
        // The statistic has fallen back below the goal, but the opening stored under the key still
        // counts.
        EXPECT_FALSE(judge(each.short_of).locked());
    }
}

TEST_F(unlock_condition, of_several_goals_the_last_decides_and_any_one_opens_the_custom_game) {
    // Wins with the eastern bloc, then missiles fired with its own faction.
    const auto condition = read(R"({ wins = 2, missiles = { need = 10, with = "ir" }, with = "ch" })");
    ASSERT_TRUE(condition);
    ASSERT_EQ(condition->parts.size(), 2u);
    // A goal without its own faction takes the one beside it in the table, "ch", which is 1; the
    // missiles name "ir" themselves, which is 0.
    EXPECT_EQ(condition->parts[0].faction, 1);
    EXPECT_EQ(condition->parts[1].faction, 0);
    const struct {
        int wins, missiles;
        bool locked;
        const char* text;
        bool any;
    } cases[] = {
        {0, 0, true, "شلیک 10 عدد موشک با کشور پرشیا - 0/10", false},
        {0, 10, false, "", true},
        {2, 0, true, "شلیک 10 عدد موشک با کشور پرشیا - 0/10", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.wins * 100 + each.missiles);
        // The second case stores an opening here, which would otherwise make the third one read as
        // open.
        store.set_chksum("key", 0);
        store.set_chksum("nmwincountcountry1", each.wins);
        store.set_chksum("mxshoot_missile0", each.missiles);
        EXPECT_EQ(any_goal_met(*condition, store, ranks), each.any);
        const auto result = chk_unlock(condition, "key", store, ranks);
        EXPECT_EQ(result.locked(), each.locked);
        EXPECT_EQ(result.text, each.text);
        // The key is written only when the last goal is met; two wins alone satisfy any_goal_met
        // but store nothing.
        EXPECT_EQ(store.GetInt("key", 0), each.locked ? 0 : 1);
    }
    // With the last goal met and the first not, the first goal's text is no longer asked for.
    const auto reversed = read(R"({ wins = 2, missiles = 10, with = "ir" })");
    store.set_chksum("key", 0);
    store.set_chksum("nmwincountcountry0", 0);
    store.set_chksum("mxshoot_missile0", 3);
    EXPECT_EQ(chk_unlock(reversed, "key", store, ranks).text, "شلیک 10 عدد موشک با کشور پرشیا - 3/10");
}

TEST_F(unlock_condition, refuses_content_that_is_not_reachable_goals) {
    // In order: no goal at all, a goal without a faction, the same in the longer form, an unknown
    // faction, a goal of zero that would be met from the start, and an unknown rank.
    for (const char* table :
         {R"({ with = "ir" })", "{ wins = 1 }", R"({ wins = { need = 1 } })", R"({ wins = 1, with = "xx" })",
          R"({ wins = 0, with = "ir" })", R"({ rank = "none" })"})
        EXPECT_THROW(read(table), content_error) << table;
}

} // namespace
} // namespace vx
