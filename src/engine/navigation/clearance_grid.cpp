/*
 * Rasterises a triangle surface into cells, counts what makes each cell solid, and turns those
 * counts into distances. The constructor opens the cells under the triangles and measures the
 * whole grid; cover() later changes the counts under one box and measures again just around it.
 * Since room() reads the distances and not the counts, a change to covers shows only after
 * measure() has run over the cells it can affect.
 */
#include "engine/navigation/clearance_grid.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// More would let lines be checked in longer strides, and make each obstacle dearer.
constexpr int most_room = 24;

} // namespace

clearance_grid::clearance_grid(std::span<const vec3> triangles) {
    // Without triangles the grid keeps no cells, and room() is 0 everywhere.
    if (triangles.empty())
        return;
    vec2 low = xz(triangles[0]), high = low;
    for (const vec3 point : triangles) {
        low = glm::min(low, xz(point));
        high = glm::max(high, xz(point));
    }
    // The extra cell on each side is the solid rim. A surface from 0 to 10 gives corner -1 and 12
    // cells, of which 0 and 11 stay solid.
    corner = glm::floor(low) - 1.f;
    cells = glm::ivec2(glm::ceil(high) - corner) + 1;
    covers.assign(cells.x * cells.y, 1);
    rooms.assign(covers.size(), 0);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        fill_triangle(xz(triangles[i]) - corner, xz(triangles[i + 1]) - corner,
                      xz(triangles[i + 2]) - corner);
    measure({{1, 1}, cells - 1});
}

// Opens the cells whose centres lie in the triangle, a row at a time.
void clearance_grid::fill_triangle(vec2 a, vec2 b, vec2 c) {
    const int last_row = int(std::max({a.y, b.y, c.y}));
    for (int z = int(std::min({a.y, b.y, c.y})); z <= last_row; ++z) {
        const float row = float(z) + 0.5f;
        // A row that no edge crosses keeps these values and opens nothing. A crossing from 3.2 to
        // 6.4 opens cells 3 to 5, with centres 3.5 to 5.5.
        float left = float(cells.x), right = 0;
        for (const auto& [from, to] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)})
            if ((from.y <= row) != (to.y <= row)) {
                const float x = from.x + (to.x - from.x) * (row - from.y) / (to.y - from.y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        // The slack closes the seam between two triangles.
        for (int x = int(left + 0.499f); x < int(right + 0.501f); ++x)
            covers[z * cells.x + x] = 0;
    }
}

bool clearance_grid::clear_line(vec2 from, vec2 to, int least_room) const {
    const float length = glm::distance(from, to);
    const vec2 along = (to - from) / std::max(length, 1e-6f);
    // A line without length passes without a look at its cell.
    for (float walked = 0; walked < length;) {
        const int spare = room(from + along * walked) - least_room;
        if (spare < 0)
            return false;
        // Ten half cells to spare allow a stride of 4.5 rather than 5, because a diagonal step
        // counts 3 but is only 1.41 long.
        walked += std::max(0.7f, float(spare) * 0.45f);
    }
    return true;
}

// Obstacles may overlap, as covers holds a count. To take one away, pass the same box that was
// added.
clearance_grid::cell_range clearance_grid::cover(const box& obstacle, int change) {
    const vec2 center = xz(obstacle.center), half = xz(obstacle.half_size);
    const vec2 right = xz(obstacle.rotation * axis::right), forward = xz(obstacle.rotation * axis::forward);
    const vec2 reach = glm::abs(right) * half.x + glm::abs(forward) * half.y;

    const cell_range under = clipped(center - reach, center + reach, 0);
    for (int z = under.low.y; z < under.high.y; ++z)
        for (int x = under.low.x; x < under.high.x; ++x) {
            const vec2 offset = corner + vec2(x, z) + 0.5f - center;
            if (std::abs(glm::dot(offset, right)) <= half.x && std::abs(glm::dot(offset, forward)) <= half.y)
                covers[z * cells.x + x] += std::uint8_t(change);
        }
    // Room is capped at 24 half cells, so a change is felt at most 12 cells away.
    measure(clipped(center - reach, center + reach, most_room / 2));
    return under;
}

// Keeps off the rim, so that measure() can read all eight neighbours unchecked. A box beside the
// grid gives an empty range.
clearance_grid::cell_range clearance_grid::clipped(vec2 low, vec2 high, int border) const {
    return {glm::max(glm::ivec2(glm::floor(low - corner)) - border, 1),
            glm::min(glm::ivec2(glm::ceil(high - corner)) + border, cells - 1)};
}

// A chamfer distance in two sweeps: 2 for a straight step and 3 for a diagonal one.
void clearance_grid::measure(cell_range range) {
    const int row = cells.x;
    for (int z = range.low.y; z < range.high.y; ++z)
        for (int at = z * row + range.low.x; at < z * row + range.high.x; ++at)
            rooms[at] = covers[at] ? 0 : most_room;

    const auto relax = [&](int at, int back) {
        std::uint8_t* here = &rooms[at];
        if (*here)
            *here = std::uint8_t(std::min({int(*here), std::min(here[back], here[back * row]) + 2,
                                           std::min(here[back * row - 1], here[back * row + 1]) + 3}));
    };
    // The first sweep carries distances from lower x and z, the second from higher. Cells just
    // outside the range keep their values and feed in at its edges.
    for (int z = range.low.y; z < range.high.y; ++z)
        for (int x = range.low.x; x < range.high.x; ++x)
            relax(z * row + x, -1);
    for (int z = range.high.y - 1; z >= range.low.y; --z)
        for (int x = range.high.x - 1; x >= range.low.x; --x)
            relax(z * row + x, 1);
}

} // namespace vx
