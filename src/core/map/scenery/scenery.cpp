/*
 * Puts together what is seen of a map under one root: light, water, ground meshes and props. The
 * land cover is made first, since ground and props both read it. Those two also share one random
 * source, so swapping them would change how a map looks. The overview leaves out the props and
 * fine meshes and needs no random numbers.
 */
#include "core/map/scenery/scenery.h"

#include "core/map/scenery/ground_marks.h"
#include "core/map/scenery/prop_scatter.h"
#include "core/map/scenery/terrain_mesh.h"
#include "engine/graphics/environment.h"

namespace vx {
namespace {

// The battle camera sees about a dozen chunks at most. The minimap sees everything, so it has a coarse
// mesh of its own.
constexpr float chunk_size = 48, cell_size = 2, minimap_cell_size = 4;

void add_air(object& root, const map_mood& mood) {
    auto& air = root.add<environment>();
    air.to_sun = mood.to_sun;
    air.sun = mood.sun;
    air.sky = mood.sky;
    air.haze = mood.haze;
    air.ground_bounce = shaded(glm::mix(mood.ground, mood.earth, 0.5f), 0.85f);
}

void add_sea(object& root, const landscape& land) {
    object& surface = root.create_child("water");
    surface.set_position(axis::up * landscape::sea_level);
    auto& water = surface.add<water_view>();
    water.low = land.whole.low;
    water.high = land.whole.high;
    water.deep = land.mood.deep_water;
    water.shallow = land.mood.shallow_water;
    // Points, not cells, so one more: a width of 100 gives 51. The loops below include both edges
    // and must push exactly this many depths for each row.
    water.columns = int(land.whole.size().x / cell_size) + 1;
    for (float z = water.low.y; z <= water.high.y; z += cell_size)
        for (float x = water.low.x; x <= water.high.x; x += cell_size)
            water.depths.push_back(land.depth_at({x, z}));
}

void add_overhead_terrain(object& root, const land_cover& cover) {
    ground_sheet sheet;
    // One sheet takes both kinds of ground, so the minimap gets a single mesh without shadows.
    add_terrain(cover, cover.land.whole, minimap_cell_size, sheet, sheet);
    sheet.show(root, seen_by::minimap);
}

void add_ground(object& root, const land_cover& cover, random_source& random) {
    const landscape& land = cover.land;
    ground_sheet sheet, hills;
    for (float z = land.whole.low.y; z < land.whole.high.y; z += chunk_size)
        for (float x = land.whole.low.x; x < land.whole.high.x; x += chunk_size) {
            // The last chunk is cut at the edge of the map: a width of 100 makes chunks of 48, 48
            // and 4.
            const map_bounds chunk{{x, z}, glm::min(vec2(x, z) + chunk_size, land.whole.high)};
            add_terrain(cover, chunk, cell_size, sheet, hills);
            add_patches(cover, chunk, sheet);
            add_undergrowth(cover, chunk, random, sheet);
            // Showing empties both sheets, so the next chunk starts afresh. A chunk without hills
            // adds no object for them.
            sheet.show(root, seen_by::main);
            hills.show(root, seen_by::main, true);
        }
    for (const auto& road : cover.road_curves) {
        add_road(cover, road, sheet);
        // Every road is a mesh of its own, not cut into chunks.
        sheet.show(root, seen_by::main);
    }
    for (const auto& farm : land.farms) {
        add_farm(cover, farm, random, sheet);
        sheet.show(root, seen_by::main);
    }

    add_overhead_terrain(root, cover);
}

} // namespace

void build_scenery(object& root, const map_definition& map) {
    // A map looks the same in every match.
    random_source random(map.scene);
    const land_cover cover(map);
    add_air(root, cover.land.mood);
    add_sea(root, cover.land);
    add_ground(root, cover, random);
    scatter_props(root, cover, random);
}

void build_overview(object& root, const map_definition& map) {
    const land_cover cover(map);
    add_air(root, cover.land.mood);
    add_sea(root, cover.land);
    add_overhead_terrain(root, cover);
}

} // namespace vx
