/*
 * Runs a table of mode, offline flag and result code through winner_to_report, for a device that
 * plays as team1 in every row, and compares the winner it names.
 */
#include <gtest/gtest.h>

#include "core/match_state.h"
#include "match/verdict.h"

namespace vx {
namespace {

TEST(winner_report, names_a_winner_only_where_this_device_can_know_it) {
    using enum gamemode;
    using enum result_code;
    const struct {
        gamemode mode;
        bool offline;
        result_code code;
        const char* winner;
    } cases[] = {
        {custome, true, victory, ""},
        {one_vs_ons, false, victory, "team1"},
        {one_vs_on_fr, false, left_match, "team0"},
        {one_vs_ons, false, never_started, ""},
        {two_vs_two, false, defeat, ""},
        {two_vs_two, true, defeat, "team0"},
        {two_vs_twofr, false, victory, "team1"},
        {two_vs_twofr, true, defeat, ""},
    };
    for (const auto& each : cases) {
        const match_state match{.selectedmode = each.mode, .team_tag = "team1", .offline_mode = each.offline};
        // An empty optional becomes "" here, so a row with an empty winner expects no name; the
        // number printed on failure is the row's index.
        EXPECT_EQ(winner_to_report(match, each.code).value_or(""), each.winner) << &each - cases;
    }
}

} // namespace
} // namespace vx
