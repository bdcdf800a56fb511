/*
 * Loads every battle map into a world and checks that it can be played: equal room for each start,
 * open routes on land and sea, and the right surface under a cursor. The fixture builds the map,
 * which brings its own navigation, and the tests add obstacles and agents to that world. Obstacles
 * have to settle before paths are asked for. A last test works on the text of a map file and
 * checks the complaint for each kind of mistake.
 */
#include "core/map/battle_map.h"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/data/data_node.h"
#include "engine/navigation/navigation.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {
namespace {

// The order of the members matters, since each is built from those above it: the map needs the
// world, and the navigation can be found only once the map is there.
struct every_map : testing::TestWithParam<int> {
    world scene;
    battle_map& ground = scene.create("map").add<battle_map>(map_definition::load(GetParam()));
    const map_definition& map = ground.definition();
    navigation& ways = *scene.find<navigation>();

    bool connected(vec3 from, vec3 to, nav_area area) {
        // The start must itself lie within 0.1 of the area. Otherwise a path from some point
        // further off could pass for a connection.
        return ways.nearest_point(from, 0.1f, area) &&
               ways.check_path(from, to, area) == path_status::complete;
    }
    static vec3 launching_point(const pose& dock) { return dock.point({0, 0, 16}); }

    // Plots for the widest ordinary building, with a lane between them.
    int plots_round(vec3 flag) const {
        int plots = 0;
        // Nine positions a side, of which those less than 75 from the flag count: (72, 18) is 74.2
        // away and is tried, (72, 36) is 80.5 away and is not.
        for (float z = -72; z <= 72; z += 18)
            for (float x = -72; x <= 72; x += 18)
                plots += glm::length(vec2(x, z)) < 75 && ground.can_build_on(flag + vec3(x, 0, z), vec2(7));
        return plots;
    }
};

TEST_P(every_map, gives_each_start_the_same_room_and_roads_to_everything) {
    // Scenes with an odd number have four starts, those with an even number two.
    ASSERT_EQ(map.starts.size(), GetParam() % 2 ? 4u : 2u);
    auto rigs = map.rigs;
    rigs.push_back(map.fixed_rig);
    for (const auto& rig : rigs)
        scene.create("rig", {rig.position}).add<nav_obstacle>(box{{}, vec3(map_rig::platform_radius)});
    // The platforms block ships, so they must be in the navigation before any route is checked, or
    // a route straight through a rig would pass.
    scene.settle();

    for (std::size_t slot = 0; slot < map.starts.size(); ++slot) {
        SCOPED_TRACE(slot);
        const map_start& start = map.starts[slot];
        // The first half of the starts belongs to one side and the second half to the other: with
        // four, slots 0 and 1 against 2 and 3.
        EXPECT_EQ(start.side, slot >= map.starts.size() / 2);
        EXPECT_GE(plots_round(start.flag), 30);
        EXPECT_EQ(plots_round(start.flag), plots_round(map.starts[0].flag));
        const vec2 camera(start.camera.position.x, start.camera.position.z);
        // Clamping leaves a point as it was only if it is within the bounds already.
        EXPECT_EQ(glm::clamp(camera, map.camera_bounds.low, map.camera_bounds.high), camera);

        for (const auto& other : map.starts) {
            EXPECT_TRUE(connected(start.flag, other.flag, nav_area::ground));
            // Only starts of opposite sides have to be more than 280 apart; team mates may be
            // closer.
            EXPECT_TRUE(other.side == start.side || flat_distance(start.flag, other.flag) > 280);
            for (const pose& dock : other.docks)
                EXPECT_TRUE(connected(launching_point(start.docks[0]), launching_point(dock), nav_area::sea));
        }
        for (const auto& zone : map.zones)
            EXPECT_TRUE(connected(start.flag, zone.position, nav_area::ground));
        // Each start has a place of its own at every rig, found by the index of the start.
        for (const auto& rig : rigs)
            for (const vec3 point : {rig.slots.at(slot).approach, rig.slots.at(slot).landing})
                EXPECT_TRUE(connected(launching_point(start.docks[0]), point, nav_area::sea));
    }
}

TEST_P(every_map, answers_a_cursor_with_the_surface_under_it) {
    const auto tag_under = [&](vec3 point, layer_mask layers) {
        // The ray comes in at a slant, as from a camera, and starts before the point. If something
        // else stops it more than 1 away from the point, the answer is "missed".
        const vec3 down = direction_of({0, -1.2f, 1});
        const ray_hit hit = scene.space().raycast({point - down * 40.f, down}, 800, layers);
        return hit && flat_distance(hit.point, point) < 1 ? hit.shape->tag : "missed";
    };
    for (const auto& start : map.starts)
        for (const pose& dock : start.docks) {
            // A dock's z axis points out to sea, where ships are launched at 16. At -2 the cursor
            // still meets water, and at -8 it meets the blocker, where nothing may be built.
            EXPECT_EQ(tag_under(dock.point({0, 0, -2}), layer::ground | layer::water), "waterobj");
            EXPECT_EQ(tag_under(dock.point({0, 0, -8}), layer::ground | layer::water), "blocker");
            EXPECT_EQ(tag_under(dock.position, layer::ground), "");
            EXPECT_FALSE(ground.can_build_on(dock.point({0, 0, -8}), vec2(6)));
        }
}

TEST_P(every_map, can_be_crossed_by_a_tank_and_a_ship) {
    const map_start &home = map.starts.front(), &enemy = map.starts.back();
    auto& tank = scene.create("tank", {home.flag}).add<nav_agent>(nav_area::ground);
    auto& ship = scene.create("ship", {launching_point(home.docks[0])}).add<nav_agent>(nav_area::sea);
    ship.angular_speed = 40;
    tank.set_destination(enemy.flag);
    ship.set_destination(launching_point(enemy.docks[0]));
    // Time runs in steps of one second so that the surface under both agents is checked along the
    // way and not just at the end. The loop stops early once neither has a path left.
    for (int second = 0; second < 260 && (tank.has_path() || ship.has_path()); ++second) {
        scene.run_for(1s);
        ASSERT_EQ(ground.surface_at(tank.position().x, tank.position().z), surface::land);
        ASSERT_EQ(ground.surface_at(ship.position().x, ship.position().z), surface::sea);
    }
    // Having no path left does not prove an arrival, so the distance to the destination is checked
    // as well.
    for (const nav_agent* agent : {&tank, &ship})
        EXPECT_LE(flat_distance(agent->position(), agent->destination()), 1);
}

// Ragged coasts and the corners of buildings are where agents get caught.
TEST_P(every_map, lets_no_one_get_stuck_among_buildings) {
    const auto near_a_flag = [&] {
        const vec3 flag = scene.random.pick(map.starts).flag;
        return flag + scene.random.in_unit_disc() * 80.f;
    };
    for (std::size_t i = 0; i < 20 * map.starts.size(); ++i)
        scene.create("building").add<nav_obstacle>(box{near_a_flag(), vec3(scene.random.range(4.f, 8.f))});
    scene.settle();
    for (int i = 0; i < 100; ++i) {
        // Every fifth agent is a ship, which makes 20 ships and 80 ground units.
        auto& agent = scene.create("unit").add<nav_agent>(i % 5 ? nav_area::ground : nav_area::sea);
        agent.speed = scene.random.range(5.f, 9.f);
        agent.warp(near_a_flag());
        agent.set_destination(near_a_flag());
    }
    scene.run_for(220s);
    // Only the end of the path is required, not an arrival, because a random destination may lie
    // inside a building.
    scene.each<nav_agent>([](const nav_agent& agent) {
        EXPECT_FALSE(agent.has_path()) << "at " << agent.position().x << ", " << agent.position().z;
    });
}

// The range leaves out its end, so 1 is added to take in the last scene.
INSTANTIATE_TEST_SUITE_P(scene, every_map,
                         testing::Range(map_definition::first_scene, map_definition::last_scene + 1));

TEST(map_definition, names_what_is_wrong_with_a_file) {
    std::stringstream sound;
    sound << std::ifstream(data_folder() / "maps/emerald_strait.toml").rdbuf();
    const struct {
        std::string from, to, complaint;
    } cases[] = {
        {"fixed_rig = [66, 0]", "fixed_rig = [-66, 0]", "open water"},
        {"zones = [[-66, -58]]", "zones = [[66, -58]]", "open land"},
        {"docks = [[20, -146]", "docks = [[-70, -146]", "not near a coast"},
        {"docks = [[20, -146]", "docks = [[-30, 0]", "too far from the flag"},
        {"woods =", "wodos =", "wodos"},
    };
    // Each case changes one place in a fresh copy of a good map. If that map is edited and the
    // text to replace is gone, replace throws and the test fails instead of passing unnoticed.
    for (const auto& each : cases) {
        std::string text = sound.str();
        text.replace(text.find(each.from), each.from.size(), each.to);
        EXPECT_THAT([&] { map_definition::read(data_node::parse(text, "broken.toml")); },
                    testing::ThrowsMessage<content_error>(testing::HasSubstr(each.complaint)));
    }
    EXPECT_THROW(map_definition::load(1), content_error);
}

} // namespace
} // namespace vx
