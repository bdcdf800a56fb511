/*
 * Pins down the exact results of the collision helpers, including where they differ from true
 * geometry, then null checks on objects and the test for a pointer over the interface. The
 * geometry tests place boxes in a small world, while the last test feeds pointer moves to a screen
 * fixture.
 */
#include <gtest/gtest.h>

#include "core/objects/chkcollide.h"
#include "engine/world.h"
#include "support/screen.h"

namespace vx {
namespace {

struct geometry : testing::Test {
    world in;

    // The default size of 2 reaches 1 from the centre on each axis, which the expected distances
    // below rely on. Boxes from earlier calls stay in the world.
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
    // The radius is divided by the largest scale: 4 / 2 leaves 2 along y, so a centre 3 above the
    // top face misses and one 1.5 above it reaches. A negative scale or a zero radius reaches
    // nothing, even from the box's centre.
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
    // From z = 5 to the face at z = 1 is 4, with the offset of 10 ignored. Scale 2 moves the face
    // to z = 2, leaving 3, and a point inside gives 0.
    EXPECT_FLOAT_EQ(chkcollide::realdistance({0, 0, 5}, box), 4);
    EXPECT_FLOAT_EQ(chkcollide::realdistance({0, 0, 5}, cube({}, vec3(2))), 3);
    EXPECT_EQ(chkcollide::realdistance({0, 0, 0.5f}, box), 0);
}

TEST_F(geometry, boxes_that_touch_overlap_and_an_unsafe_scale_overlaps_nothing) {
    EXPECT_TRUE(chkcollide::AreBoxesColliding(cube({}), cube({2, 0, 0})));
    EXPECT_FALSE(chkcollide::AreBoxesColliding(cube({}), cube({2.01f, 0, 0})));
    EXPECT_TRUE(chkcollide::AreBoxesColliding(cube({}), cube({0, 0, 0.5f}, vec3(1), vec3(2), {0, 0, 30})));
    // Both boxes share a centre, but the second is flat along y, and a zero scale counts as no
    // overlap.
    EXPECT_FALSE(chkcollide::AreBoxesColliding(cube({}), cube({}, {1, 0, 1})));
}

// Turned 45° about z and about x, one above the other: apart only along the cross product of two edges.
TEST_F(geometry, boxes_apart_only_edge_to_edge_overlap_for_the_rules_but_not_for_the_complete_test) {
    const quat about_z = euler(0, 0, 45), about_x = euler(45, 0, 0);
    // Each turned cube reaches √2 towards the other along y, so this leaves 0.05 between their
    // edges.
    const float gap = std::sqrt(2.f) * 2 + 0.05f;
    collider& low = cube({});
    low.self().set_rotation(about_z);
    collider& high = cube({0, gap, 0});
    high.self().set_rotation(about_x);
    // The cubes were settled before they were turned, so the world settles again before they are
    // compared.
    in.settle();
    EXPECT_TRUE(chkcollide::AreBoxesColliding(low, high));

    const mat4 a = to_matrix({{}, about_z}), b = to_matrix({{0, gap, 0}, about_x});
    EXPECT_FALSE(chkcollide::SATTest(a, {}, vec3(1), b, {}, vec3(1)));
    // Moving the second box by 0.2 more than closes the 0.05 gap.
    EXPECT_TRUE(chkcollide::SATTest(a, {}, vec3(1), b, {0, -0.2f, 0}, vec3(1)));
    // Side by side on x, touching and just apart.
    EXPECT_TRUE(chkcollide::SATTest(mat4(1), {}, vec3(1), mat4(1), {2, 0, 0}, vec3(1)));
    EXPECT_FALSE(chkcollide::SATTest(mat4(1), {}, vec3(1), mat4(1), {2.01f, 0, 0}, vec3(1)));
    // Sums each half size times the axis's share along it: (1 + 2 + 0) / √2.
    EXPECT_FLOAT_EQ(chkcollide::GetProjectionRadius({1, 2, 3}, {axis::right, axis::up, axis::forward},
                                                    glm::normalize(vec3(1, 1, 0))),
                    3 / std::sqrt(2.f));
}

TEST_F(geometry, points_on_a_sphere_belong_to_it_and_gone_objects_are_null) {
    // The point lies exactly 5 from the centre, so the surface belongs to the sphere.
    EXPECT_TRUE(chkcollide::IsPointInSphere({3, 4, 0}, {}, 5));
    EXPECT_FALSE(chkcollide::IsPointInSphere({3, 4, 0.1f}, {}, 5));
    EXPECT_TRUE(chkcollide::IsPointInBothSpheres({0, 0, 5}, {}, 5, {0, 0, 10}, 5));
    EXPECT_FALSE(chkcollide::IsPointInBothSpheres({0, 0, 5}, {}, 5, {0, 0, 11}, 5));
    // A vector too short to normalise gives zero; a longer one comes back with length 1.
    EXPECT_EQ(chkcollide::SafeAxis({0, 1e-5f, 0}), vec3(0));
    EXPECT_EQ(chkcollide::SafeAxis({0, 3, 0}), axis::up);

    object& made = in.create("thing");
    // The handle outlives the object and must read as null once the destroyed object is settled
    // away.
    const handle<object> kept = made;
    EXPECT_FALSE(chknull::IsNull(kept));
    EXPECT_TRUE(chknull::IsNull(static_cast<const object*>(nullptr)));
    made.destroy();
    in.settle();
    EXPECT_TRUE(chknull::IsNull(kept));
}

struct over_controls : testing::Test, test::screen {};

TEST_F(over_controls, the_drag_surface_lets_a_tap_reach_the_world_and_a_control_does_not) {
    // True means a control is under the pointer, so an empty screen gives false.
    EXPECT_FALSE(chkray::chkrayavaible(game));
    auto& surface = root.add<ui::stack>();
    surface.named("pointer");
    surface.lets_taps_through = true;
    auto& card = root.add<ui::button>("card", "", [] {}).anchored(ui::anchor::top_left).size(100);
    // This point is over the surface but outside the card, which is 100 wide in the top left
    // corner.
    canvas.feed({kind::move, 0, {640, 360}});
    EXPECT_FALSE(chkray::chkrayavaible(game));
    canvas.feed({kind::move, 0, card.bounds().center()});
    EXPECT_TRUE(chkray::chkrayavaible(game));
}

} // namespace
} // namespace vx
