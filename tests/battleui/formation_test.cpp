/*
 * Checks how one move order becomes a point for each unit. form_group runs on a real battle and
 * leaves its result in the card as two parallel lists, ids and points, so their order matters. The
 * offset and matching functions under test are then called with bare vectors and costs, without a
 * battle.
 */
#include "battleui/cards/formation.h"

#include <numeric>

#include "support/battle.h"

namespace vx {
namespace {

using testing::ElementsAre;

MATCHER_P(is_at, place, "") {
    return glm::distance(arg, place) < 0.01f;
}

// A unit that has died but is still registered keeps its place in the group.
TEST(formation, pairs_every_registered_unit_with_its_point) {
    test_battle battle;
    const vec3 start = battle.flag(0), target = start + vec3(0, 0, 40);
    const auto put = [&](const char* id, float x) { return battle.put(0, id, {start + vec3(x, 0, 0)}); };
    const auto heli = put(test_content().items.faction("us")->helicopters.at(0)->id.c_str(), 0);
    const auto left = put("us_abram", -15), dead = put("us_abram", 0), right = put("us_abram", 15);
    battle.get<health>(dead).act_dead(battle.netid(1));

    strct_card command{.target_pos = target};
    // The order of the ids is not kept: heli is given before two tanks and comes out after them.
    form_group(command, {left, "pl0-99", heli, dead, right}, battle[0].player->all_objs);

    EXPECT_THAT(command.list_multi, ElementsAre(left, dead, right, heli));
    // Five slots, one an unknown id; the tanks share the first three, the cheapest way round.
    EXPECT_THAT(command.listpoint,
                ElementsAre(is_at(target + vec3(-20, 0, 10)), is_at(target + vec3(-10, 0, 10)),
                            is_at(target + vec3(10, 0, 0)), is_at(target + vec3(-10, 0, 13))));

    // The card starts with an old point, so the empty list shows that form_group clears it even
    // when no id is known.
    strct_card nobody{.target_pos = target, .listpoint = {target}};
    form_group(nobody, {"pl0-99"}, battle[0].player->all_objs);
    EXPECT_TRUE(nobody.listpoint.empty() && nobody.list_multi.empty());
}

TEST(formation, lays_rows_of_four_across_the_way) {
    EXPECT_THAT(GetFormationOffset(1, {0, 0, 50}, {}), is_at(vec3(-10, 0, 0)));
    // Columns start at -20 in steps of 10 and rows are 10 deep: index 4 is the first column of the
    // second row, hence x -20 and z 10.
    EXPECT_THAT(GetFormationOffset(4, {0, 0, 50}, {}), is_at(vec3(-20, 0, 10)));
    EXPECT_THAT(GetFormationOffset(5, {50, 0, 0}, {}), is_at(vec3(10, 0, 10)));
    EXPECT_THAT(GetFormationOffset(4, {}, {}), is_at(vec3(0)));
}

TEST(formation, gives_units_left_over_the_first_point) {
    const vec3 first{0, 0, 5}, second{10, 0, 5};
    // Units 0 and 2 each have a point 5 away; unit 1 is at least 80 from both, so it is the one
    // left over.
    EXPECT_THAT(AssignUnitsHungarian({{10, 0, 0}, {90, 0, 0}, {0, 0, 0}}, {first, second}),
                ElementsAre(second, first, first));
}

TEST(formation, finds_the_cheapest_matching) {
    constexpr int n = 6;
    random_source random;
    for (int round = 0; round < 20; ++round) {
        std::vector cost(n, std::vector<float>(n));
        // Whole-number costs add up exactly in float, so the totals can be compared without a
        // tolerance.
        for (auto& row : cost)
            for (float& cell : row)
                cell = float(random.range(0, 30));
        const auto total = [&](const std::vector<int>& columns) {
            float sum = 0;
            for (int row = 0; row < n; ++row)
                sum += cost[row][columns[row]];
            return sum;
        };

        // next_permutation goes on in lexicographic order and reports not found when it wraps, so
        // the walk has to start sorted.
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        const auto chosen = Hungarian(cost);
        ASSERT_TRUE(std::ranges::is_permutation(chosen, order));
        while (std::ranges::next_permutation(order).found)
            ASSERT_LE(total(chosen), total(order));
    }
}

} // namespace
} // namespace vx
