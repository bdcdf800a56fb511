// How much room there is around each point of one navigation area, on a grid of one world unit. The mesh
// is cut from it, and it answers what agents ask at every step. Points are (x, z).
#pragma once

#include <span>
#include <vector>

#include "engine/math.h"

namespace vx {

inline vec2 xz(vec3 point) {
    return {point.x, point.z};
}
inline vec3 on_ground(vec2 point) {
    return {point.x, 0, point.y};
}

class clearance_grid {
public:
    // From `low` up to, but without, `high`.
    struct cell_range {
        glm::ivec2 low, high;
    };

    explicit clearance_grid(std::span<const vec3> triangles);

    vec2 origin() const { return corner; }
    glm::ivec2 size() const { return cells; }

    // Half cells to the nearest solid cell, up to a limit: 0 in a solid cell and 2 beside one.
    int room(int x, int z) const {
        return unsigned(x) < unsigned(cells.x) && unsigned(z) < unsigned(cells.y) ? rooms[z * cells.x + x]
                                                                                  : 0;
    }
    // The rim of the grid is solid, so truncating towards zero does no harm.
    int room(vec2 at) const { return room(int(at.x - corner.x), int(at.y - corner.y)); }
    // Whether every cell on the line has at least that much room.
    bool clear_line(vec2 from, vec2 to, int least_room) const;

    // Adds (1) or takes away (-1) an obstacle, and gives the cells that it covers.
    cell_range cover(const box& obstacle, int change);

private:
    void fill_triangle(vec2 a, vec2 b, vec2 c);
    cell_range clipped(vec2 low, vec2 high, int border) const;
    void measure(cell_range range);

    vec2 corner{};
    glm::ivec2 cells{};
    // How many things make a cell solid; lying outside the surface counts as one.
    std::vector<std::uint8_t> covers, rooms;
};

} // namespace vx
