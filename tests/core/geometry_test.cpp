#include <gtest/gtest.h>

#include "core/objects/chkcollide.h"
#include "engine/world.h"

namespace vx {
namespace {

struct geometry : testing::Test {
    world in;

    collider& cube(vec3 at, vec3 scale = vec3(1), vec3 size = vec3(2), vec3 offset = {}) {
        object& made = in.create("box", {at});
        made.set_local_scale(scale);
        collider& box = made.add<collider>(size, offset);
        in.settle();
        return box;
    }
};

TEST_F(geometry, a_sphere_reaches_a_box_by_its_largest_scale) {
    struct row {
        vec3 scale, center;
        float radius;
        bool reaches;
    };
    const row rows[] = {
        {vec3(1), {0, 1 + 5, 0}, 5, true},
        {vec3(1), {0, 1 + 5.01f, 0}, 5, false},
        // Scaled 2 along x, the radius counts half along y.
        {{2, 1, 1}, {0, 1 + 3, 0}, 4, false},
        {{2, 1, 1}, {0, 1 + 1.5f, 0}, 4, true},
        {vec3(-1), {0, 0, 0}, 5, false},
        {vec3(1), {0, 0, 0}, 0, false},
    };
    for (const auto& each : rows) {
        const collider& box = cube({}, each.scale);
        EXPECT_EQ(chkcollide::IsColliding(each.center, box, each.radius), each.reaches)
            << each.scale.x << " " << each.center.y << " " << each.radius;
    }
}

TEST_F(geometry, an_offset_collider_counts_as_centred_on_its_object) {
    const collider& box = cube({}, vec3(1), vec3(2), {0, 0, 10});
    EXPECT_TRUE(chkcollide::IsColliding({0, 0, 0}, box, 0.5f));
    EXPECT_FALSE(chkcollide::IsColliding({0, 0, 10}, box, 0.5f));
    EXPECT_FLOAT_EQ(chkcollide::realdistance({0, 0, 5}, box), 4);
    EXPECT_FLOAT_EQ(chkcollide::realdistance({0, 0, 5}, cube({}, vec3(2))), 3);
    EXPECT_EQ(chkcollide::realdistance({0, 0, 0.5f}, box), 0);
}

TEST_F(geometry, boxes_that_touch_overlap_and_an_unsafe_scale_overlaps_nothing) {
    EXPECT_TRUE(chkcollide::AreBoxesColliding(cube({}), cube({2, 0, 0})));
    EXPECT_FALSE(chkcollide::AreBoxesColliding(cube({}), cube({2.01f, 0, 0})));
    EXPECT_TRUE(chkcollide::AreBoxesColliding(cube({}), cube({0, 0, 0.5f}, vec3(1), vec3(2), {0, 0, 30})));
    EXPECT_FALSE(chkcollide::AreBoxesColliding(cube({}), cube({}, {1, 0, 1})));
}

} // namespace
} // namespace vx
