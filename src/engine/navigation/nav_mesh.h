// The polygon mesh of one navigation area. It knows which polygons are connected, so a search is only ever
// made for a goal that it will reach.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/navigation/clearance_grid.h"

class dtNavMesh;
class dtNavMeshQuery;
struct dtMeshTile;

namespace vx {

class nav_mesh {
public:
    static constexpr int any_region = -1;

    struct spot {
        vec2 point;
        std::uint32_t polygon;
        int region;
    };

    // Paths keep `margin` cells from anything solid; agents may be pressed half as close.
    nav_mesh(std::span<const vec3> triangles, int margin);
    ~nav_mesh();

    const clearance_grid& grid() const { return cells; }
    const int path_room, driving_room;
    bool can_drive(vec2 at) const { return cells.room(at) >= driving_room; }

    // The tiles that it touches are rebuilt when they are next needed.
    void cover(const box& obstacle, int change);
    // Changes with every obstacle.
    int version() const { return changes; }

    std::optional<spot> nearest(vec2 to, float max_distance, int region = any_region);
    // The corners between two spots of one region, the last first. False when this step has had its share
    // of searches: ask again later.
    bool find_corners(const spot& from, const spot& to, std::vector<vec2>& corners);
    void begin_step();

private:
    void rebuild_stale_tiles();
    void find_regions();
    void look_in_tile(const dtMeshTile& tile, vec2 to, int region, float& reach,
                      std::optional<spot>& best) const;

    clearance_grid cells;
    glm::ivec2 tiles;
    std::unique_ptr<dtNavMesh> polygons;
    std::unique_ptr<dtNavMeshQuery> query;
    std::vector<glm::ivec2> stale_tiles;
    // By the mesh's tile and polygon numbers.
    std::vector<std::vector<int>> regions;
    // By first and last polygon: an army on the march shares a few searches.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> corridors;
    int changes = 0, searches_left = 0;
};

} // namespace vx
