#include "support/battle.h"

namespace vx {
namespace {

TEST(game_content, every_model_has_the_anchors_that_its_behaviours_need) {
    test_content().plans.check_models();
}

} // namespace
} // namespace vx
