#include "battleui/tutorial/lesson.h"
#include "core/content/catalogue.h"
#include "support/battle.h"

namespace vx {
namespace {

using testing::ElementsAre;

// The steps are ours to add to, but each deed is asked for once and in this order, and the cancel step's
// watch runs while the tutorial stands at the twelfth step.
TEST(lesson, asks_for_every_deed_once_in_order_with_the_cancel_step_twelfth) {
    const auto steps = read_lesson(test_content().items);
    std::vector<int> acts;
    for (const auto& step : steps)
        if (step.nm_act != learn_act::none)
            acts.push_back(int(step.nm_act));
    EXPECT_THAT(acts, ElementsAre(11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
    ASSERT_GT(steps.size(), 11u);
    EXPECT_EQ(steps[11].nm_act, learn_act::show_cancel);
    // The last is the one whose button leaves the battle.
    EXPECT_EQ(steps.back().nm_act, learn_act::none);
}

} // namespace
} // namespace vx
