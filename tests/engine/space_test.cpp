/*
 * Checks the spatial queries against answers found another way. One test keeps its own list of
 * colliders and compares overlaps and rays with a plain loop over it, while others move colliders
 * through their parents or send taps past several shapes. Destroyed objects leave only at settle,
 * so the tests call it before they rely on a removal.
 */
#include <gmock/gmock.h>

#include "engine/space/geometry.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {
namespace {

struct watcher final : component {
    // One letter is added per tap, so comparing with "t" also rules out a second tap.
    std::string heard;

    void on_tap() override { heard += 't'; }
};

TEST(space, agrees_with_a_walk_over_every_collider_as_they_move_and_go) {
    world in;
    const auto anywhere = [&] {
        // About one place in twenty is drawn from a disc of radius 2000 instead of 120, so a few
        // colliders lie far from the crowd.
        return in.random.in_unit_disc() * (in.random.chance(0.05f) ? 2000.f : 120.f);
    };
    std::vector<handle<collider>> all;
    std::vector<contact> found;

    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 3; ++i) {
            object& made = in.create("thing", {anywhere(), euler(0, in.random.range(0.f, 360.f), 0)});
            // Each round makes one ball and two boxes, the last of them on the water layer, which
            // the queries below must leave out.
            all.push_back(i ? made.add<collider>(vec3(in.random.range(1.f, 40.f), 3, 4))
                            : made.add<collider>(2.f));
            all.back()->set_layer(i == 2 ? layer::water : layer::standard);
        }
        in.random.pick(all)->self().set_position(anywhere());
        in.random.pick(all)->self().set_active(false);
        in.random.pick(all)->self().destroy();
        in.settle();
        // Settling has emptied the handle of the destroyed collider. Erasing keeps the rest in
        // creation order, which matters because the overlap results are compared in order.
        std::erase(all, nullptr);

        const vec3 center = anywhere();
        const ray along{center + axis::up * 30.f, direction_of(anywhere() - center - axis::up * 30.f)};
        std::vector<collider*> wanted, given;
        // 800 is the ray's full reach, and a raycast that hits nothing must report the same
        // distance.
        float nearest = 800;
        for (const auto& each : all) {
            if (!each->self().active() || each->layer() != layer::standard)
                continue;
            if (each->distance(center) <= 35)
                wanted.push_back(each.get());
            const box shape = each->world_box();
            // Only the balls have a half size of 2 on every axis, as no box here does, so this
            // comparison picks the round shape for ray_entry.
            nearest = std::min(nearest, ray_entry(along, shape, shape.half_size == vec3(2)).value_or(800));
        }
        in.space().overlap_sphere(center, 35, layer::standard, found);
        for (const auto& each : found)
            given.push_back(each.shape);
        ASSERT_EQ(given, wanted);
        ASSERT_EQ(in.space().raycast(along, 800, layer::standard).distance, nearest);
    }
}

TEST(space, a_collider_moves_with_whatever_carries_it_now) {
    world in;
    object &first = in.create("first"), &second = in.create("second");
    object& arm = first.create_child("arm");
    arm.create_child("hand").add<collider>(1.f);
    const auto found_at = [&](float x) {
        std::vector<contact> found;
        in.space().overlap_sphere({x, 0, 0}, 1, layer::all, found);
        return found.size();
    };

    first.set_position({50, 0, 0});
    EXPECT_EQ(found_at(50), 1u);
    // The arm keeps its local pose and takes the hand along, so the collider must now follow
    // second and no longer first.
    arm.set_parent(&second, false);
    second.set_position({100, 0, 0});
    EXPECT_EQ(found_at(100), 1u);
    arm.destroy();
    in.settle();
    // Moving the former carriers must not bring the removed collider back.
    for (object* each : {&first, &second})
        each->set_position({});
    EXPECT_EQ(found_at(0) + found_at(100), 0u);
}

// A building's box is as tall as its mast. A slanting look at a tank just behind it crosses the box's top
// corner, yet means the tank; a look at the building's middle still means the building, and a look at bare
// ground reaches the ground.
TEST(space, a_tap_goes_to_the_shape_it_passes_nearest_the_middle_of) {
    world in;
    object& building = in.create("building");
    building.add<collider>(vec3(16, 24, 16));
    object& tank = in.create("tank", {{0, 0, 11}});
    tank.add<collider>(vec3(3, 2, 5));
    object& ground = in.create("ground", {{0, -1, 0}});
    ground.add<collider>(vec3(400, 2, 400)).set_layer(layer::ground);
    auto &building_hears = building.add<watcher>(), &tank_hears = tank.add<watcher>();
    auto& ground_hears = ground.add<watcher>();
    in.settle();

    // The look at the tank comes down through the building's top, at height 12, near z = 1, and
    // leaves by the back face at z = 8 about 3.6 up. The building is therefore hit first, yet the
    // tap must go to the tank.
    const vec3 eye{0, 30, -14};
    EXPECT_TRUE(in.space().tap({eye, direction_of(tank.position() - eye)}));
    EXPECT_TRUE(in.space().tap({eye, direction_of(building.position() - eye)}));
    EXPECT_TRUE(in.space().tap({eye, direction_of(vec3(60, 0, 40) - eye)}));
    EXPECT_EQ(tank_hears.heard, "t");
    EXPECT_EQ(building_hears.heard, "t");
    EXPECT_EQ(ground_hears.heard, "t");
}

} // namespace
} // namespace vx
