#include "battleui/result/match_end.h"

#include <gtest/gtest.h>

#include "core/match_state.h"

namespace vx {
namespace {

TEST(match_end, names_a_winner_only_where_this_device_can_know_it) {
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
        EXPECT_EQ(winner_to_report(match, each.code).value_or(""), each.winner) << &each - cases;
    }
}

TEST(match_end, caps_the_damage_total_for_the_side_as_a_whole) {
    match_state match{.team_tag = "team0"};
    match.room.players = {{.teamtag = "team0", .damage = 100}, {.teamtag = "team1", .damage = -200}};
    EXPECT_EQ(calculate_damage_result(match, 1000), 1000);
    match.room.players.push_back({.teamtag = "team1", .damage = 700});
    EXPECT_EQ(calculate_damage_result(match, 1000), 1500);
    EXPECT_EQ(match_xp(10, {.ownerbuilding_xplode = 4, .building_created = 1}), -50);
}

} // namespace
} // namespace vx
