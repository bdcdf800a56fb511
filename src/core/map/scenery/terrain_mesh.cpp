/*
 * Samples the land on a grid, splits each cell into two triangles and sorts them by their highest
 * corner. High ones become facets with colours of their own, low ones share points in the plain
 * sheet, and those too deep to see are dropped.
 */
#include "core/map/scenery/terrain_mesh.h"

#include <algorithm>

#include "core/map/noise.h"
#include "engine/navigation/clearance_grid.h"

namespace vx {
namespace {

// The water hides whatever lies deeper.
constexpr float lowest_seen = -2.6f;
constexpr std::uint32_t not_added = ~0u;

color hill_color(const land_cover& cover, vec3 a, vec3 b, vec3 c) {
    const map_mood& mood = cover.land.mood;
    const vec3 middle = (a + b + c) / 3.f;
    // The corners may come in either winding, so the sign is dropped. Level ground gives 1 and a
    // wall 0; rock gives way to cover between slopes of about 37 and 20 degrees.
    const float flatness = std::abs(direction_of(glm::cross(b - a, c - a)).y),
                speckle = noise(xz(middle), 0.7f, 20);
    const color rock = shaded(mood.rock, 0.84f + 0.03f * middle.y + 0.09f * speckle);
    const float altitude = glm::smoothstep(0.5f, 6.f, middle.y + noise(xz(middle), 9, 21));
    const color top = glm::mix(cover.color_at(xz(middle)), mood.summit, altitude * 0.9f);
    return glm::mix(rock, shaded(top, 1 + 0.03f * speckle), glm::smoothstep(0.8f, 0.94f, flatness));
}

} // namespace

void add_terrain(const land_cover& cover, map_bounds part, float cell, ground_sheet& plain,
                 ground_sheet& hills) {
    // A part of 48 with cells of 2 has 24 cells, and so 25 points, each way.
    const glm::ivec2 cells(part.size() / cell);
    const int row = cells.x + 1;
    std::vector<vec3> points;
    for (int z = 0; z <= cells.y; ++z)
        for (int x = 0; x <= cells.x; ++x) {
            vec2 at = part.low + vec2(x, z) * cell;
            // Shaken out of their rows, the facets of a hill look like rock.
            if (cover.land.hills.at(at) < 2)
                at += vec2(noise(at, 0.9f, 22), noise(at, 0.9f, 23)) * (cell * 0.36f);
            // The height is read at the shifted spot, so the point still lies on the land. The
            // shift follows from the position and not the part, which keeps shared edges closed.
            points.emplace_back(at.x, cover.land.height_at(at), at.y);
        }

    std::vector<std::uint32_t> in_plain(points.size(), not_added);
    const auto shared = [&](int i) {
        // A point enters the plain sheet when a triangle first needs it, so those used only by
        // hills or hidden ground never do.
        if (in_plain[i] == not_added)
            in_plain[i] = plain.add_point(points[i], cover.color_at(xz(points[i])));
        return in_plain[i];
    };
    const auto add_triangle = [&](int a, int b, int c) {
        const float highest = std::max({points[a].y, points[b].y, points[c].y});
        if (highest > 0.35f) {
            hills.add_facet(points[a], points[b], points[c],
                            hill_color(cover, points[a], points[b], points[c]));
        } else if (highest > lowest_seen) {
            // A braced list is evaluated from left to right, which fixes the order in which points
            // are added.
            const std::uint32_t corners[] = {shared(a), shared(b), shared(c)};
            plain.join(corners[0], corners[1], corners[2]);
        }
    };
    for (int z = 0; z < cells.y; ++z)
        for (int x = 0; x < cells.x; ++x) {
            // Each cell is split along its more level diagonal, which follows cliffs and shores.
            const int sw = z * row + x, se = sw + 1, nw = sw + row, ne = nw + 1;
            const float rising = std::abs(points[sw].y - points[ne].y),
                        falling = std::abs(points[se].y - points[nw].y);
            // With one raised corner at se, rising is 0 and falling is not, so the cut runs from
            // sw to ne. Ties alternate like a chessboard, so level ground shows no common slant.
            if (rising == falling ? (x + z) % 2 : rising < falling) {
                add_triangle(sw, nw, ne);
                add_triangle(sw, ne, se);
            } else {
                add_triangle(sw, nw, se);
                add_triangle(se, nw, ne);
            }
        }
}

} // namespace vx
