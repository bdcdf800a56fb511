/*
 * Reduces a map to distance fields and smooth road curves once, in the constructor, and then
 * answers questions about single points. The queries combine those distances with noise, so that
 * borders look ragged. Distances are negative inside a thing. The landscape is held by reference
 * and must outlive this object.
 */
#include "core/map/scenery/land_cover.h"

#include <algorithm>

#include "core/map/noise.h"
#include "core/map/scenery/ground_sheet.h"
#include "engine/navigation/clearance_grid.h"

namespace vx {
namespace {

constexpr float beach_width = 6.5f;

float up_the_beach(const landscape& land, vec2 point) {
    return land.sea.at(point) + 1.3f * noise(point, 9, 13) + 0.6f * noise(point, 2.4f, 14);
}

// A cubic curve through the points, with one about every `spacing`. It meets an axis of the map squarely, and
// so runs on into its mirror image.
stroke smoothed(const stroke& points, float spacing) {
    stroke curve;
    const int last = int(points.size()) - 1;
    // Past either end, a point that lies on neither axis is repeated, and one on an axis gives its
    // inner neighbour mirrored. With an end at (0, 20) and a neighbour at (10, 20), the extra
    // point is (-10, 20), so the curve leaves along x.
    const auto point = [&](int i) {
        if (i >= 0 && i <= last)
            return points[i];
        const vec3 end = points[i < 0 ? 0 : last], inner = points[i < 0 ? 1 : last - 1];
        return end.x != 0 && end.y != 0 ? end : inner * vec3(end.x == 0 ? -1 : 1, end.y == 0 ? -1 : 1, 1);
    };
    for (int i = 0; i < last; ++i) {
        const vec3 from = point(i), to = point(i + 1), leaving = (to - point(i - 1)) / 2.f,
                   arriving = (point(i + 2) - from) / 2.f;
        // At least one step, even for two equal points, so the division below is never by zero. A
        // gap of 10 at a spacing of 1.5 makes 7 steps.
        const int steps = int(glm::distance(from, to) / spacing) + 1;
        for (int step = 0; step < steps; ++step) {
            const float t = float(step) / float(steps), u = 1 - t;
            // A Hermite span with the two slopes above. It leaves out t = 1, which the next span,
            // or the push after the loop, supplies.
            curve.push_back(glm::mix(from, to, t * t * (3 - 2 * t)) + (leaving * u - arriving * t) * (t * u));
        }
    }
    curve.push_back(points.back());
    return curve;
}

} // namespace

land_cover::land_cover(const map_definition& map)
    : land(*map.land), roads(land.whole), farms(land.whole), woods(land.whole), yards(land.whole),
      plots(land.whole) {
    for (const auto& road : land.roads) {
        road_curves.push_back(smoothed(road, 1.5f));
        roads.add(smoothed(road, 12));
    }
    for (const auto& wood : land.woods)
        woods.add(wood);
    for (const auto& farm : land.farms)
        for (const float side : {-1.f, 0.f, 1.f}) {
            // Three overlapping lanes stand in for the rectangle. A farm of 18 by 30 gets lanes at
            // -6, 0 and 6, each of radius 3.6 and with ends 13 from the centre.
            const quat turn = euler(0, farm.yaw, 0);
            const auto end = [&](float way) {
                const vec3 local(side * farm.size.x / 3, 0, way * (farm.size.y / 2 - farm.size.x / 9));
                return vec3(farm.center + xz(turn * local), farm.size.x / 5);
            };
            farms.add({end(-1), end(1)});
        }
    for (const auto& start : map.starts) {
        // A stroke of one point is a disc, with the radius in its third component.
        yards.add({vec3(xz(start.flag), 7)});
        plots.add({vec3(xz(start.flag), 30)});
    }
    for (const auto& zone : map.zones) {
        yards.add({vec3(xz(zone.position), 7)});
        plots.add({vec3(xz(zone.position), zone.capture_radius + 4)});
    }
}

color land_cover::color_at(vec2 point) const {
    const map_mood& mood = land.mood;
    const float grain = noise(point, 4.5f, 10), mottle = noise(point, 11, 11);
    // Dry and dark never mix at one spot: the first needs dryness above 0.1, the second below
    // -0.12. The layers that follow cover earlier ones, so their order matters.
    const float dryness = 0.62f * noise(point, 37, 12) + 0.3f * mottle + 0.12f * grain;
    color tint = glm::mix(mood.ground, mood.ground_dry, glm::smoothstep(0.1f, 0.4f, dryness));
    tint = glm::mix(tint, mood.ground_dark, glm::smoothstep(0.12f, 0.5f, -dryness));

    // 1 within the first distance of a thing, and 0 beyond the second.
    const auto near = [&](const distance_field& field, float full, float none) {
        return 1 - glm::smoothstep(full, none, field.at(point) + 1.2f * grain + 1.8f * mottle);
    };
    tint = glm::mix(tint, shaded(glm::mix(mood.ground_dark, mood.leaves[0], 0.3f), 0.9f),
                    0.8f * near(woods, -3, 5));
    // The strongest of the three counts, so a road through a yard does not add up to more earth.
    tint = glm::mix(
        tint, mood.earth,
        std::max({0.75f * near(yards, -2, 5), 0.4f * near(roads, -1, 4), 0.45f * near(land.hills, -1, 5)}));
    tint = glm::mix(tint, mood.sand,
                    1 - glm::smoothstep(3.5f, 7.5f, up_the_beach(land, point)) * 0.8f -
                        glm::smoothstep(7.f, 12.f, land.sea.at(point)) * 0.2f);
    const float wetness = 1 - glm::smoothstep(-1.f, 1.8f, land.sea.at(point));
    return shaded(tint, 1 - 0.14f * wetness);
}

float land_cover::on_beach(vec2 point) const {
    const float inland = land.sea.at(point);
    // Far inland the noise is skipped; the result there is below -6.5.
    if (inland > 2 * beach_width)
        return beach_width - inland;
    return std::min({inland - 1.5f, beach_width + 0.5f - up_the_beach(land, point), land.hills.at(point)});
}

float land_cover::on_patch(vec2 point) const {
    const float spare = std::min({land.sea.at(point) - beach_width - 2, land.hills.at(point),
                                  roads.at(point) - 0.5f, yards.at(point) - 2});
    // Leaving early hides no patch: at -2 the formula below gives at most 1 - 0.3 - 1.05, still
    // negative.
    if (spare < -2)
        return -2;
    const float drift = noise(point, 21, 15) + 0.45f * noise(point, 7, 16) + 0.16f * noise(point, 2.6f, 17);
    // From a spare of 4 up, drift only has to pass 0.3. At 0 even the capped drift yields just 0,
    // so patches end before they touch what they avoid.
    return std::min(drift, 1.f) - 0.3f - 0.7f * std::max(0.f, 1 - spare / 4);
}

bool land_cover::is_open(vec2 point, float spare) const {
    return land.sea.at(point) > beach_width + spare && land.hills.at(point) > spare &&
           roads.at(point) > spare && farms.at(point) > spare && yards.at(point) > spare;
}

} // namespace vx
