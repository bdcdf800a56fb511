/*
 * Checks the sums behind the result screen: the damage total and the experience of a match, which
 * may fall below zero.
 */
#include "battleui/result/match_end.h"

#include <gtest/gtest.h>

#include "core/match_state.h"

namespace vx {
namespace {

TEST(match_end, caps_the_damage_total_for_the_side_as_a_whole) {
    match_state match{.team_tag = "team0"};
    match.room.players = {{.teamtag = "team0", .damage = 100}, {.teamtag = "team1", .damage = -200}};
    EXPECT_EQ(calculate_damage_result(match, 1000), 1000);
    match.room.players.push_back({.teamtag = "team1", .damage = 700});
    // The other side's damage is summed before the floor at zero: -200 and 700 add 500, where a
    // floor for each player would add 700.
    EXPECT_EQ(calculate_damage_result(match, 1000), 1500);
    match.room.players.emplace_back();
    EXPECT_EQ(calculate_damage_result(match, 1000), 1500) << "an empty seat";
    EXPECT_EQ(match_xp(10, {.ownerbuilding_xplode = 4, .building_created = 1}), -50);
}

} // namespace
} // namespace vx
