/*
 * Checks how a match answers questions about the players in its room. Every test starts from the
 * same room of four, where the place in the list is the seat, and the seat decides both team and
 * colour. Net id, account and shown name are separate fields, and mixing them up is what most of
 * these checks would catch.
 */
#include <gtest/gtest.h>

#include "core/match_state.h"

namespace vx {
namespace {

// Seats 0 and 1, "a" and "b", form team0; "c" and "d" form team1. The net id differs from the
// account so that a search by the wrong one fails.
match_state room_of_four(gamemode mode, std::string team_tag) {
    match_state match{.selectedmode = mode, .team_tag = std::move(team_tag)};
    for (const char* each : {"a", "b", "c", "d"})
        match.room.players.push_back({.netid = std::string(each) + "-net", .username = each, .name = each});
    return match;
}

TEST(match_state, a_team_mate_is_found_by_seat_and_only_in_a_two_against_two) {
    struct row {
        gamemode mode;
        const char *team, *username;
        bool mate;
    };
    // The last two rows ask for players on the same half of the room, but those modes have no team
    // mates.
    const row rows[] = {
        {gamemode::two_vs_two, "team0", "b", true},       {gamemode::two_vs_two, "team0", "c", false},
        {gamemode::two_vs_twofr, "team1", "d", true},     {gamemode::two_vs_twofr, "team1", "a", false},
        {gamemode::two_vs_two, "team1", "nobody", false}, {gamemode::one_vs_on_fr, "team0", "a", false},
        {gamemode::custome, "team0", "b", false},
    };
    for (const row& each : rows)
        EXPECT_EQ(room_of_four(each.mode, each.team).chk_in_myteam(each.username), each.mate)
            << each.team << ' ' << each.username;
}

TEST(match_state, the_room_is_searched_by_net_id_or_account_and_cleared_by_seat) {
    match_state match = room_of_four(gamemode::two_vs_two, "team0");
    EXPECT_TRUE(match.pl_in_room("b-net"));
    EXPECT_FALSE(match.pl_in_room("b"));
    EXPECT_TRUE(match.is_player_in_room("b"));
    EXPECT_FALSE(match.is_player_in_room("b-net"));

    match.room.players[1].xp = 900;
    match.room.players[1].damage = 40;
    match.clear_pl_result(1);
    // Seat 7 does not exist in a room of four, and the call must leave the room as it is.
    match.clear_pl_result(7);
    const player_model& emptied = match.room.players[1];
    EXPECT_TRUE(emptied.name.empty() && emptied.netid.empty());
    EXPECT_EQ(emptied.xp + emptied.damage, 0);
    // Clearing one seat empties name, net id and results but keeps the account.
    EXPECT_EQ(emptied.username, "b");

    match.clear_player_result();
    // Clearing the whole room drops the net ids but, unlike clearing a seat, keeps the names.
    EXPECT_FALSE(match.pl_in_room("a-net"));
    EXPECT_EQ(match.room.players[0].name, "a");
}

TEST(match_state, a_net_id_has_its_first_seats_colour_and_a_stranger_white) {
    const match_state match = room_of_four(gamemode::two_vs_two, "team0");
    EXPECT_EQ(find_color_player(match, "b-net"), player_color(1));
    EXPECT_EQ(find_color_player(match, "nobody"), color(1, 1, 1, 1));
}

} // namespace
} // namespace vx
