/*
 * Steps a world once so that the ring component fills its line, then compares single points with
 * an ellipse worked out here.
 */
#include <gmock/gmock.h>

#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {
namespace {

// The radii set after creation hold; the points run from 20° round 380° in the object's frame.
TEST(ring_drawer, draws_its_own_line_from_20_degrees_round_380_after_the_radii_are_set) {
    world in;
    auto& ring = in.create("ring").add<DrawRadiusAroundTurret>();
    ring.xRadius = 10;
    ring.yRadius = 4;
    in.advance(step_time);
    const line_view& line = *ring.line;
    // Fifty segments need 51 points, 380 / 50 = 7.6 degrees apart, so point 25 is at 20 + 190 =
    // 210 and the last at 400, which is 40.
    ASSERT_EQ(line.points.size(), 51u);
    EXPECT_TRUE(line.local && line.enabled);
    EXPECT_FLOAT_EQ(line.width, 0.1f);
    const auto at = [](float degrees, float x, float z) {
        return vec3(std::cos(glm::radians(degrees)) * x, 0, std::sin(glm::radians(degrees)) * z);
    };
    EXPECT_LT(glm::distance(line.points.front(), at(20, 10, 4)), 1e-4f);
    EXPECT_LT(glm::distance(line.points[25], at(210, 10, 4)), 1e-4f);
    EXPECT_LT(glm::distance(line.points.back(), at(40, 10, 4)), 1e-4f);

    ring.segments = 4;
    // Four segments are 95 degrees each, which puts point 1 at 115.
    ring.CreatePoints();
    EXPECT_EQ(line.points.size(), 5u);
    EXPECT_LT(glm::distance(line.points[1], at(115, 10, 4)), 1e-4f);
}

} // namespace
} // namespace vx
