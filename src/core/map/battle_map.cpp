/*
 * Turns a map definition into what the battle runs on, and answers what lies at a point. awake()
 * builds the navigation surfaces, the colliders for ground, sea bed and sea, and the scenery where
 * graphics are present. surface_at() is the one place that tells land, sea and blocked ground
 * apart; the navigation triangles and can_build_on() both rest on it. The ground colliders read
 * the sea field directly, so they also cover hills, which navigation leaves out.
 */
#include "core/map/battle_map.h"

#include <algorithm>

#include "core/map/landscape.h"
#include "core/map/scenery/scenery.h"
#include "engine/graphics/environment.h"
#include "engine/navigation/navigation.h"
#include "engine/space/collider.h"
#include "engine/world.h"

namespace vx {
namespace {

// Covers the cells whose centres pass the test with rectangles: runs along x, joined while they repeat.
template <class Test>
std::vector<map_bounds> cover_with_rectangles(map_bounds within, float cell, Test&& test) {
    std::vector<map_bounds> all;
    std::vector<std::size_t> last_row, this_row;
    for (float z = within.low.y; z < within.high.y; z += cell) {
        for (float x = within.low.x; x < within.high.x; x += cell) {
            const float west = x;
            while (x < within.high.x && test(vec2(x, z) + cell / 2))
                x += cell;
            // No cell passed here; the outer loop's step then moves past the one that failed.
            if (x == west)
                continue;
            // Exact comparison of floats works because the rows reach their x values by the same
            // additions from the same start.
            const auto same = std::ranges::find_if(
                last_row, [&](std::size_t i) { return all[i].low.x == west && all[i].high.x == x; });
            this_row.push_back(same != last_row.end() ? *same : all.size());
            // Starts with no depth; the line below adds one row. With cells of 1, a run from 0 to
            // 3 found in two rows ends as one rectangle of 3 by 2.
            if (same == last_row.end())
                all.push_back({{west, z}, {x, z}});
            all[this_row.back()].high.y += cell;
        }
        // Only rectangles touched in this row can grow in the next, so a gap in z starts a new
        // one.
        last_row = std::exchange(this_row, {});
    }
    return all;
}

std::vector<vec3> triangles_of(const battle_map& map, surface kind) {
    std::vector<vec3> triangles;
    const auto is_of_kind = [&](vec2 at) { return map.surface_at(at.x, at.y) == kind; };
    // Two triangles per rectangle, both wound the same way round.
    for (const auto& [low, high] : cover_with_rectangles(map.definition().area, 1, is_of_kind))
        for (const vec2 corner : {low, vec2(low.x, high.y), high, low, high, vec2(high.x, low.y)})
            triangles.emplace_back(corner.x, 0, corner.y);
    return triangles;
}

void add_slab(object& to, map_bounds extent, float top, layer_mask on_layer, std::string_view tag) {
    constexpr float thickness = 0.5f;
    // The centre lies half the thickness below `top`, so the upper face is exactly at that height:
    // a top of 0 spans -0.5 to 0.
    auto& slab = to.add<collider>(vec3(extent.size().x, thickness, extent.size().y),
                                  vec3(extent.center().x, top - thickness / 2, extent.center().y));
    slab.set_layer(on_layer);
    slab.tag = tag;
}

} // namespace

battle_map::battle_map(map_definition definition) : map(std::move(definition)) {}

void battle_map::awake() {
    self().add<navigation>(
        nav_surfaces{triangles_of(*this, surface::land), triangles_of(*this, surface::sea)});

    const landscape& land = *map.land;
    object& ground = self().create_child("ground");
    for (const auto& part :
         cover_with_rectangles(land.whole, 2, [&](vec2 at) { return land.sea.at(at) >= 0; }))
        add_slab(ground, part, 0, layer::ground, "blocker");
    // The bed lies close under the surface, so that a ray to it lands where the finger points.
    add_slab(self().create_child("sea bed"), land.whole, landscape::sea_level - 0.3f, layer::ground, {});
    add_slab(self().create_child("sea"), land.whole, landscape::sea_level, layer::water, "waterobj");

    // Without graphics options only the scenery is missing; navigation and colliders are already
    // in place.
    if (world().find_service<graphics_options>())
        build_scenery(self().create_child("scenery"), map);
}

surface battle_map::surface_at(float x, float z) const {
    // The edges belong to the area. The negation makes a NaN coordinate blocked.
    if (!(x >= map.area.low.x && x <= map.area.high.x && z >= map.area.low.y && z <= map.area.high.y))
        return surface::blocked;
    // The sea is tested first, so a point that is negative in both fields counts as sea.
    if (map.land->sea.at({x, z}) < 0)
        return surface::sea;
    return map.land->hills.at({x, z}) < 0 ? surface::blocked : surface::land;
}

bool battle_map::can_build_on(vec3 center, vec2 half_size) const {
    // The added 1 keeps the steps above zero for the division below, and the gap between samples
    // within the field's spacing. If the spacing were 2, a half size of 5 would give 3 steps, so 7
    // samples from -5 to 5, both edges included.
    const glm::ivec2 steps = glm::ivec2(half_size / distance_field::spacing) + 1;
    for (int z = -steps.y; z <= steps.y; ++z)
        for (int x = -steps.x; x <= steps.x; ++x) {
            const vec2 offset = half_size * vec2(x, z) / vec2(steps);
            if (surface_at(center.x + offset.x, center.z + offset.y) != surface::land)
                return false;
        }
    return true;
}

} // namespace vx
