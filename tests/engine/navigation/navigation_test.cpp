/*
 * Drives agents over a flat map of land and sea and checks paths, obstacles, steering and crowds
 * by where the agents end up. The coast struct holds the world and its navigation; send() and
 * build() fill it, and all_arrive_within() runs time until no agent has a path. Since it looks
 * only at agents made by send(), tests that need it must create their agents that way.
 */
#include "engine/navigation/navigation.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/world.h"

namespace vx {
namespace {

// Two triangles share the diagonal from the south-west to the north-east corner and are wound the
// same way.
std::vector<vec3> rectangle(float west, float south, float east, float north) {
    return {{west, 0, south}, {west, 0, north}, {east, 0, north},
            {west, 0, south}, {east, 0, north}, {east, 0, south}};
}

// Land from -100 to 100 each way, and sea to the east of it.
struct coast {
    world scene;
    // Ground comes first, sea second. They meet at x = 100 without overlapping.
    navigation& ways = scene.create("map").add<navigation>(
        nav_surfaces{rectangle(-100, -100, 100, 100), rectangle(100, -100, 200, 100)});
    std::vector<nav_agent*> agents;

    nav_agent& send(vec3 from, vec3 to, nav_area area = nav_area::ground) {
        auto& agent = scene.create("unit", {from}).add<nav_agent>(area);
        agent.set_destination(to);
        return *agents.emplace_back(&agent);
    }
    object& build(vec3 center, vec3 half_size, float yaw = 0) {
        object& building = scene.create("building", {center, euler(0, yaw, 0)});
        building.add<nav_obstacle>(box{{}, half_size});
        // Settling here lets a path check straight after the call see the building.
        scene.settle();
        return building;
    }
    void build_wall_with_gap(float width) {
        for (const float side : {-1.f, 1.f})
            build({side * (50 + width / 2), 0, 0}, {50, 2, 4});
    }
    bool all_arrive_within(seconds limit) {
        for (; limit > 0s && std::ranges::any_of(agents, &nav_agent::has_path); limit -= 1s)
            scene.run_for(1s);
        // The extra seconds let agents whose paths have ended come to rest before positions are
        // compared.
        scene.run_for(3s);
        // Arriving in the very last second counts as late: a limit of 15s has then been used up to
        // 0s.
        return limit > 0s;
    }
    float closest_pair() const {
        // This start value is also the answer when there are fewer than two agents.
        float closest = 1000;
        for (std::size_t i = 0; i < agents.size(); ++i)
            for (std::size_t k = 0; k < i; ++k)
                closest = std::min(closest, flat_distance(agents[i]->position(), agents[k]->position()));
        return closest;
    }
    void send_opposing_armies() {
        build_wall_with_gap(12);
        for (const float side : {-1.f, 1.f})
            for (int i = 0; i < 60; ++i) {
                // Ten columns run from -20 to 20.5, and the whole-number division by 10 gives six
                // rows 4.5 apart. The front row goes from 25 to 85 on the far side and the last
                // from 47.5 to 62.5, so everyone covers 110 and the ranks need not pass through
                // each other.
                const float x = float(i % 10) * 4.5f - 20, row = float(i / 10) * 4.5f;
                send({x, 0, side * (25 + row)}, {x, 0, -side * (85 - row)}).avoidance_priority = i;
            }
    }
};

TEST(navigation, tells_complete_partial_and_missing_paths_apart) {
    coast map;
    const vec3 south(0, 0, -50), north(0, 0, 50), at_sea(150, 0, 0);
    EXPECT_EQ(map.ways.check_path(south, north, nav_area::ground), path_status::complete);
    EXPECT_EQ(map.ways.check_path(south, at_sea, nav_area::ground), path_status::partial);
    // The start lies on land, outside the sea's area, so there is not even a partial path.
    EXPECT_EQ(map.ways.check_path(south, at_sea, nav_area::sea), path_status::none);

    object& wall = map.build({}, {110, 2, 3});
    // Two identical walls stand in one place. Removing the first must not open the way while the
    // second still stands.
    object& second_wall = map.build({}, {110, 2, 3});
    for (object* standing : {&wall, &second_wall}) {
        EXPECT_EQ(map.ways.check_path(south, north, nav_area::ground), path_status::partial);
        standing->destroy();
        map.scene.settle();
    }
    EXPECT_EQ(map.ways.check_path(south, north, nav_area::ground), path_status::complete);
}

TEST(navigation, finds_the_nearest_point_within_reach) {
    coast map;
    EXPECT_EQ(map.ways.nearest_point({3, 0, 4}, 0.1f, nav_area::ground), vec3(3, 0, 4));
    // The land ends 50 away, beyond a reach of 40. The next query reaches 60 and finds a point
    // about 2 inside the edge, near x = 98.
    EXPECT_FALSE(map.ways.nearest_point({150, 0, 7}, 40, nav_area::ground));
    const auto shore = map.ways.nearest_point({150, 0, 7}, 60, nav_area::ground);
    ASSERT_TRUE(shore);
    EXPECT_LT(flat_distance(*shore, {98, 0, 7}), 0.1f);
    EXPECT_EQ(map.ways.check_path({}, *shore, nav_area::ground), path_status::complete);
}

TEST(nav_agent, drives_nose_first_round_a_building_that_rises_in_its_way) {
    coast map;
    nav_agent& tank = map.send({0, 0, 60}, {0, 0, -60});
    // The tank is already under way when the building rises, so its first path becomes useless.
    map.scene.run_for(3s);
    const box building{{}, {20, 2, 6}, euler(0, 30, 0)};
    map.build(building.center, building.half_size, 30);

    float driven = 0;
    // The step count is capped so that a tank that never arrives fails the test instead of hanging
    // it.
    for (int step = 0; step < 3000 && tank.has_path(); ++step) {
        const pose before = tank.self().world_pose();
        map.scene.advance(step_time);
        const vec3 moved = tank.position() - before.position;
        driven += glm::length(moved);
        ASSERT_GT(building.distance(tank.position()), 0.3f);
        // The length of the cross product is the sideways part of the move, which must stay near
        // zero for a tank that drives where it points.
        ASSERT_LT(glm::length(glm::cross(moved, tank.self().forward())), 0.06f);
        ASSERT_LE(angle_between(before.rotation, tank.self().rotation()),
                  tank.angular_speed * step_time + 0.1f);
    }
    map.scene.run_for(1s);
    // The straight way is 120 in all, so the detour must stay short.
    EXPECT_LT(driven, 125);
    EXPECT_LE(flat_distance(tank.position(), tank.destination()), tank.stopping_distance);
    EXPECT_EQ(tank.velocity(), vec3(0));
}

TEST(nav_agent, stays_in_its_own_area) {
    coast map;
    nav_agent& tank = map.send({70, 0, 20}, {160, 0, 20});
    nav_agent& ship = map.send({130, 0, -20}, {0, 0, -20}, nav_area::sea);
    ASSERT_TRUE(map.all_arrive_within(15s));
    EXPECT_NEAR(tank.position().x, 97.5f, 1);
    EXPECT_NEAR(ship.position().x, 104.5f, 1);
    // The tank is already as near as it can get, so asking again starts no new path.
    tank.set_destination(tank.destination());
    EXPECT_FALSE(tank.has_path());
}

TEST(nav_agent, waits_while_stopped_or_disabled_and_goes_on_from_where_it_is_put) {
    coast map;
    nav_agent& tank = map.send({}, {0, 0, 30});
    map.scene.run_for(2s);
    tank.stopped = true;
    map.scene.run_for(1s);
    // Taken a second after the stop, when braking is over; from then on the position must not
    // change at all.
    const vec3 halted = tank.position();
    map.scene.run_for(2s);
    EXPECT_EQ(tank.position(), halted);
    EXPECT_NEAR(tank.remaining_distance(), 30 - halted.z, 0.1f);

    tank.stopped = tank.enabled = false;
    // While the agent is disabled its object can be moved freely. Enabled again, it heads for its
    // old destination from the new place without a fresh order.
    tank.self().set_position({20, 0, 30});
    map.scene.run_for(1s);
    EXPECT_EQ(tank.position(), vec3(20, 0, 30));
    tank.enabled = true;
    ASSERT_TRUE(map.all_arrive_within(9s));
    EXPECT_LE(flat_distance(tank.position(), {0, 0, 30}), 1);
}

TEST(nav_agent, gets_out_from_under_a_new_building) {
    coast map;
    // This agent is sent to where it already stands, so only the building can make it move.
    nav_agent& idle = map.send({1, 0, 1}, {1, 0, 1});
    nav_agent& leaving = map.send({-2, 0, 0}, {40, 0, 0});
    map.build({}, {6, 2, 6});
    ASSERT_TRUE(map.all_arrive_within(25s));
    EXPECT_GT((box{{}, {6, 2, 6}}.distance(idle.position())), 0.5f);
    EXPECT_LE(flat_distance(leaving.position(), {40, 0, 0}), 1);
}

TEST(nav_agent, drives_straight_in_a_scene_without_navigation) {
    world scene;
    auto& agent = scene.create("unit").add<nav_agent>(nav_area::sea);
    // With slow turning and a target about 4.1 away, an agent could circle its goal without end;
    // it must come to rest near it.
    agent.angular_speed = 30;
    agent.set_destination({4, 0, -1});
    scene.run_for(12s);
    EXPECT_FALSE(agent.has_path());
    EXPECT_LE(flat_distance(agent.position(), {4, 0, -1}), 1);
}

TEST(nav_crowd, forty_sent_to_one_point_come_to_rest_around_it) {
    coast map;
    map.build_wall_with_gap(12);
    for (int i = 0; i < 40; ++i)
        map.send({float(i % 2) * 30, 0, -40}, {0, 0, 50});
    ASSERT_TRUE(map.all_arrive_within(80s));
    EXPECT_GT(map.closest_pair(), 2.3f);
    for (const auto* agent : map.agents)
        EXPECT_LT(flat_distance(agent->position(), {0, 0, 50}), 25);
}

TEST(nav_crowd, sixty_cross_a_gap_against_sixty_in_the_same_way_every_time) {
    coast map, twin;
    map.send_opposing_armies();
    twin.send_opposing_armies();
    ASSERT_TRUE(map.all_arrive_within(120s));
    twin.all_arrive_within(120s);
    EXPECT_GT(map.closest_pair(), 2.3f);
    for (std::size_t i = 0; i < map.agents.size(); ++i) {
        EXPECT_LT(flat_distance(map.agents[i]->position(), map.agents[i]->destination()), 4);
        // The comparison is exact: the same orders must give the same positions to the last bit,
        // not merely close ones.
        EXPECT_EQ(map.agents[i]->position(), twin.agents[i]->position());
    }
}

} // namespace
} // namespace vx
