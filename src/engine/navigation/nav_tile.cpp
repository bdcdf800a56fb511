/*
 * Rebuilds one tile of the mesh: it marks the grid cells with enough room in a flat layer, has
 * Detour's tile cache builder turn them into regions, outlines and polygons, and adds the packed
 * result. The old tile is removed first, so an area without such cells simply has no tile. A
 * Detour step that fails ends in an exception, when the old tile is already gone.
 */
#include "engine/navigation/nav_tile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

namespace vx {
namespace {

// How far an outline may stray from its cells. Below 1, so that the mesh stays where agents can drive.
constexpr float outline_error = 0.9f;

void require(bool done) {
    if (!done)
        throw std::runtime_error("a navigation tile could not be built");
}

// The world is flat, so a tile is one layer of height 0 and needs no voxels.
struct flat_layer {
    std::array<unsigned char, nav_tile_size * nav_tile_size> heights{}, areas{}, links{}, regions{};
    dtTileCacheLayerHeader header{.width = nav_tile_size, .height = nav_tile_size};
    // The layer points into this object's own header and arrays, so a flat_layer must stay where
    // it was built.
    dtTileCacheLayer layer{&header, 0, heights.data(), areas.data(), links.data(), regions.data()};
    bool empty = true;

    flat_layer(glm::ivec2 first, const clearance_grid& grid, int least_room) {
        constexpr int last = nav_tile_size - 1;
        for (int z = 0; z <= last; ++z)
            for (int x = 0; x <= last; ++x) {
                // A skipped cell keeps area 0, which is Detour's null area, so no polygon is made
                // from it.
                if (grid.room(first.x + x, first.y + z) < least_room)
                    continue;
                empty = false;
                areas[z * nav_tile_size + x] = DT_TILECACHE_WALKABLE_AREA;
                // A bit for each of -x, +z, +x and -z: neighbours in the low half, other tiles in the high.
                const int portals = (x == 0) | (z == last) << 1 | (x == last) << 2 | (z == 0) << 3;
                // In the corner x = 0, z = 0 `portals` is 9 (-x and -z), which gives 0x96:
                // neighbours at +z and +x, other tiles at -x and -z.
                links[z * nav_tile_size + x] = static_cast<unsigned char>(portals << 4 | (~portals & 15));
            }
    }
};

} // namespace

void build_nav_tile(dtNavMesh& mesh, glm::ivec2 tile, const clearance_grid& grid, int least_room) {
    // No data is asked back: the tile was added with DT_TILE_FREE_DATA, so the mesh frees it.
    if (const dtTileRef old = mesh.getTileRefAt(tile.x, tile.y, 0))
        mesh.removeTile(old, nullptr, nullptr);
    flat_layer cells(tile * nav_tile_size, grid, least_room);
    if (cells.empty)
        return;

    // The deleters below refer to `heap`, so it must be declared before the two sets and outlive
    // them.
    dtTileCacheAlloc heap;
    const auto free_outlines = [&](dtTileCacheContourSet* set) { dtFreeTileCacheContourSet(&heap, set); };
    const auto free_polygons = [&](dtTileCachePolyMesh* set) { dtFreeTileCachePolyMesh(&heap, set); };
    const std::unique_ptr<dtTileCacheContourSet, decltype(free_outlines)> outlines(
        dtAllocTileCacheContourSet(&heap), free_outlines);
    const std::unique_ptr<dtTileCachePolyMesh, decltype(free_polygons)> polygons(
        dtAllocTileCachePolyMesh(&heap), free_polygons);
    // The order is fixed: regions are written into the layer, outlines are traced from them, and
    // polygons are cut from the outlines.
    require(dtStatusSucceed(dtBuildTileCacheRegions(&heap, cells.layer, 1)));
    require(dtStatusSucceed(dtBuildTileCacheContours(&heap, cells.layer, 1, outline_error, *outlines)));
    require(dtStatusSucceed(dtBuildTileCachePolyMesh(&heap, *outlines, *polygons)));
    // dtCreateNavMeshData refuses a tile without polygons, and `require` would then throw.
    if (polygons->npolys == 0)
        return;
    // A query filter passes only polygons that share a flag with it, so flags of 0 would hide
    // them.
    std::fill_n(polygons->flags, polygons->npolys, 1);

    // Tile (2, 1) spans origin + (64, 32) to origin + (96, 64); the second component is the
    // world's z.
    const vec2 low = grid.origin() + vec2(tile * nav_tile_size), high = low + float(nav_tile_size);
    dtNavMeshCreateParams recipe{
        .verts = polygons->verts,
        .vertCount = polygons->nverts,
        .polys = polygons->polys,
        .polyFlags = polygons->flags,
        .polyAreas = polygons->areas,
        .polyCount = polygons->npolys,
        .nvp = DT_VERTS_PER_POLYGON,
        .tileX = tile.x,
        .tileY = tile.y,
        .bmin = {low.x, 0, low.y},
        .bmax = {high.x, 1, high.y},
        .walkableClimb = 1,
        .cs = 1,
        .ch = 1,
    };
    unsigned char* data = nullptr;
    int size = 0;
    require(dtCreateNavMeshData(&recipe, &data, &size));
    require(dtStatusSucceed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr)));
}

} // namespace vx
