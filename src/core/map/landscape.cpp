/*
 * Builds a map's ground from its file by copying each described shape through the flips, then
 * answers heights and depths from two distance fields. The sea field takes its seas first and its
 * islands second, and the hill field starts from the frame round the map; each is roughened once
 * all its shapes are in. Heights are computed on demand from these fields and from noise, not
 * stored.
 */
#include "core/map/landscape.h"

#include <algorithm>

#include "core/map/noise.h"
#include "engine/data/data_node.h"

namespace vx {
namespace {

// The hills round the map begin about this far inside its area.
constexpr float frame_inset = 7;
constexpr float shore_slope = 0.26f, deepest = 7;

// The first flip leaves a point as it is, and the last swaps north and south, which `roughen`
// relies on. Those that keep the south come before those that do not.
std::vector<vec2> read_flips(const data_node& symmetry) {
    switch (symmetry.choice({"mirror", "turn", "quarters"})) {
    case 0:
        return {{1, 1}, {1, -1}};
    case 1:
        return {{1, 1}, {-1, -1}};
    default:
        return {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    }
}

std::vector<stroke> read_strokes(const data_node& list, const std::vector<vec2>& flips) {
    std::vector<stroke> all;
    for (const auto& points : list.items())
        for (const vec2 flip : flips) {
            stroke image;
            for (const auto& point : points.items())
                image.push_back(point.vec3() * vec3(flip, 1));
            if (image.empty())
                points.fail("needs at least one point");
            // A shape on the line of symmetry can be its own image, such as a disc at the origin,
            // and is kept once.
            if (std::ranges::find(all, image) == all.end())
                all.push_back(std::move(image));
        }
    return all;
}

// Makes an edge wander, alike in every image.
void roughen(distance_field& field, const std::vector<vec2>& flips, float size, float amount, int pattern) {
    constexpr float felt_within = 24;
    const vec2 southern_twin = flips.back();
    field.each([&](vec2 point, float& distance) {
        if (std::abs(distance) >= felt_within)
            return;
        // Noise has no symmetry, so it is sampled at the southern twin of a northern point, and
        // with four images in the western half too. All images then get the same value.
        if (point.y > 0 || (point.y == 0 && point.x * southern_twin.x < point.x))
            point *= southern_twin;
        if (flips.size() == 4)
            point.x = -std::abs(point.x);
        // A half turn leaves a seam along the middle, where the wandering therefore dies down.
        const float seam = southern_twin.x < 0 && flips.size() == 2 ? std::min(1.f, -point.y / 12) : 1;
        const float wander = noise(point, size, pattern) + 0.4f * noise(point, size / 3, pattern + 1);
        distance += amount * wander * seam * (1 - std::abs(distance) / felt_within);
    });
}

} // namespace

landscape::landscape(const data_node& file, map_bounds area)
    : area(area), whole{area.low - surround, area.high + surround}, flips(read_flips(file["symmetry"])),
      sea(whole), hills(whole), woods(read_strokes(file["woods"], flips)),
      roads(read_strokes(file["roads"], flips)), mood(map_mood::load(file["mood"].text())) {
    for (const auto& shape : read_strokes(file["seas"], flips))
        sea.add(shape);
    for (const auto& shape : read_strokes(file["islands"], flips))
        sea.cut(shape);
    roughen(sea, flips, 34, 5, 1);

    hills.each([&](vec2 point, float& distance) {
        // The frame has round corners.
        constexpr float corner = 40;
        const vec2 beyond = glm::abs(point) - (area.high - frame_inset - corner);
        const float outside = glm::length(glm::max(beyond, 0.f)) - corner;
        // This overwrites the sample, so it must run before any hill is added. In the middle of a
        // large map `outside` is -40, and 40 is capped to 36.
        distance = std::min(-outside, distance_field::far);
    });
    for (const auto& shape : read_strokes(file["hills"], flips))
        hills.add(shape);
    roughen(hills, flips, 20, 4.5f, 3);

    for (const auto& entry : file["farms"].items())
        for (const vec2 flip : flips)
            farms.push_back(
                {entry["at"].vec2() * flip, entry["size"].vec2(), entry["yaw"].number() * flip.x * flip.y});
}

// A point 10 out to sea gives 2.6 - 0.2 = 2.4 of water, with the bed at -2.6. At the very edge the
// depth is -0.2, so the ground there is at 0 and meets the land without a step.
float landscape::depth_at(vec2 point) const {
    return std::min(-sea.at(point) * shore_slope, deepest) + sea_level;
}

float landscape::height_at(vec2 point) const {
    const float inland = sea.at(point);
    if (inland < 0)
        return sea_level - depth_at(point);
    // Hills end 1 short of the coast, even where their own field reaches further.
    const float within = std::min(-hills.at(point), inland - 1);
    if (within <= 0)
        return 0;
    // A cliff, a shelf and a second cliff. The camera comes down to 14, and aircraft pass over.
    const float shelf = 11 + 4 * noise(point, 17, 5);
    // With the shelf at 11, a point 10 inside rises 3 + 0.7 = 3.7, and one 20 inside 3 + 1.4 + 2.4
    // = 6.8, before noise.
    const float rise = 3.f * glm::smoothstep(0.f, 3.5f, within) + 0.07f * within +
                       2.4f * glm::smoothstep(shelf, shelf + 3.5f, within);
    const float crags = 1.5f * (0.4f - std::abs(noise(point, 10, 7))) + 0.4f * noise(point, 3, 8);
    return rise * (1 + 0.2f * noise(point, 13, 6)) + std::min(within / 7, 1.f) * crags;
}

std::vector<vec2> landscape::images_of(vec2 point) const {
    std::vector<vec2> images;
    for (const vec2 flip : flips)
        if (std::ranges::find(images, point * flip) == images.end())
            images.push_back(point * flip);
    return images;
}

} // namespace vx
