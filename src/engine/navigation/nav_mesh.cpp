/*
 * Keeps a tiled Detour mesh in step with the clearance grid, and answers nearest-point and path
 * queries on it. cover() changes the grid at once but only marks tiles as stale; they are rebuilt
 * at the next begin_step() or nearest(), which also drops remembered corridors and numbers the
 * regions anew. A path query takes two spots, as nearest() gives them, and turns them into
 * corners. Spots hold polygon references, so they should not be kept across a rebuild.
 */
#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/nav_tile.h"

namespace vx {
namespace {

constexpr int polygons_in_a_tile = 256, search_nodes = 8192, longest_corridor = 512, most_corners = 128;
// A search across the largest map takes about 0.1 ms.
constexpr int searches_in_a_step = 10;
constexpr std::size_t remembered_corridors = 2048;

// The point of a convex polygon that is nearest to `to`, a hair inside it.
vec2 closest_in_polygon(const dtMeshTile& tile, const dtPoly& polygon, vec2 to) {
    const auto corner = [&](int i) {
        const float* at = &tile.verts[polygon.verts[i] * 3];
        return vec2(at[0], at[2]);
    };
    // `from` starts at the last corner, so the first edge closes the polygon.
    vec2 best = to, sum{}, from = corner(polygon.vertCount - 1);
    float best_gap = -1;
    for (int i = 0; i < polygon.vertCount; from = corner(i++)) {
        const vec2 edge = corner(i) - from, offset = to - from;
        // Has to come before the skip below, as the mean needs every corner.
        sum += from;
        if (edge.x * offset.y - edge.y * offset.x <= 0)
            continue;
        // Only edges that have the point on their outer side get here. If there are none, the
        // point is inside and is returned unchanged, with a gap of exactly 0.
        const vec2 on_edge =
            from + edge * std::clamp(glm::dot(offset, edge) / glm::dot(edge, edge), 0.f, 1.f);
        const float gap = glm::dot(on_edge - to, on_edge - to);
        if (best_gap < 0 || gap < best_gap) {
            best = on_edge;
            best_gap = gap;
        }
    }
    // The small pull towards the mean of the corners keeps the result off the edge itself.
    return best_gap < 0 ? to : glm::mix(best, sum / float(polygon.vertCount), 0.001f);
}

} // namespace

// Room counts half cells and is 2 beside a solid cell, so a margin of 2 asks for 6 on paths, which
// leaves two open cells in between. The driving limit is half of that, 3.
nav_mesh::nav_mesh(std::span<const vec3> triangles, int margin)
    : path_room(2 * margin + 2), driving_room(margin + 1), cells(triangles),
      tiles(cells.size() / nav_tile_size + 1), polygons(std::make_unique<dtNavMesh>()),
      query(std::make_unique<dtNavMeshQuery>()), regions(tiles.x * tiles.y) {
    const dtNavMeshParams layout{{cells.origin().x, 0, cells.origin().y},
                                 nav_tile_size,
                                 nav_tile_size,
                                 tiles.x * tiles.y,
                                 polygons_in_a_tile};
    // The query is set up on the mesh, so the mesh has to be initialised first.
    if (dtStatusFailed(polygons->init(&layout)) || dtStatusFailed(query->init(polygons.get(), search_nodes)))
        throw std::runtime_error("the navigation surface is too large");
    for (int z = 0; z < tiles.y; ++z)
        for (int x = 0; x < tiles.x; ++x)
            build_nav_tile(*polygons, {x, z}, cells, path_room);
    find_regions();
    begin_step();
}

// Defined here, where the Detour types are complete, as the unique pointers need in order to
// delete them.
nav_mesh::~nav_mesh() = default;

void nav_mesh::cover(const box& obstacle, int change) {
    const auto under = cells.cover(obstacle, change);
    // An obstacle changes which cells have enough room for paths beyond its own outline: with
    // path_room 6, up to 3 cells away. Tiles that this band touches are stale too.
    const int margin = path_room / 2;
    const glm::ivec2 first = glm::max(under.low - margin, 0) / nav_tile_size;
    const glm::ivec2 last = glm::min((under.high + margin) / nav_tile_size, tiles - 1);
    // A tile is listed once, however many obstacles change before the rebuild.
    for (int z = first.y; z <= last.y; ++z)
        for (int x = first.x; x <= last.x; ++x)
            if (std::ranges::find(stale_tiles, glm::ivec2(x, z)) == stale_tiles.end())
                stale_tiles.emplace_back(x, z);
    ++changes;
}

// Refills the budget that find_corners() draws on for new searches.
void nav_mesh::begin_step() {
    searches_left = searches_in_a_step;
    rebuild_stale_tiles();
}

void nav_mesh::rebuild_stale_tiles() {
    if (stale_tiles.empty())
        return;
    for (const auto tile : stale_tiles)
        build_nav_tile(*polygons, tile, cells, path_room);
    stale_tiles.clear();
    // Corridors are lists of polygon references, which the rebuilt tiles may have made void.
    corridors.clear();
    find_regions();
}

// Floods the mesh through its links, within and across tiles, so that polygons share a number just
// when they are connected. Numbers go up with each seed, even one already claimed, so they are
// distinct but have gaps.
void nav_mesh::find_regions() {
    const dtNavMesh& mesh = *polygons;
    // A slot without a tile gets an empty list, which the loops below pass over.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        regions[i].assign(mesh.getTile(i)->header ? mesh.getTile(i)->header->polyCount : 0, any_region);

    int region = 0;
    std::vector<dtPolyRef> open;
    const auto claim = [&](dtPolyRef polygon) {
        int& owner = regions[mesh.decodePolyIdTile(polygon)][mesh.decodePolyIdPoly(polygon)];
        // Claimed when pushed rather than when popped, so a polygon enters the stack only once.
        if (owner == any_region) {
            owner = region;
            open.push_back(polygon);
        }
    };
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        for (unsigned seed = 0; seed < regions[i].size(); ++seed, ++region) {
            // The index of a polygon forms the low bits of its reference, so it can be joined to
            // the tile's base.
            claim(mesh.getPolyRefBase(mesh.getTile(i)) | seed);
            while (!open.empty()) {
                const dtMeshTile* tile = nullptr;
                const dtPoly* polygon = nullptr;
                mesh.getTileAndPolyByRefUnsafe(open.back(), &tile, &polygon);
                open.pop_back();
                for (auto link = polygon->firstLink; link != DT_NULL_LINK; link = tile->links[link].next)
                    claim(tile->links[link].ref);
            }
        }
}

// Looks through the tiles in growing rings, until a ring is further off than the best point so far.
std::optional<nav_mesh::spot> nav_mesh::nearest(vec2 to, float max_distance, int region) {
    // Brings the regions and references up to date before they go into a spot.
    rebuild_stale_tiles();
    if (!std::isfinite(to.x + to.y))
        return {};
    const vec2 in_tiles = (to - cells.origin()) / float(nav_tile_size);
    // A point off the mesh starts from the nearest border tile.
    const glm::ivec2 home(glm::clamp(in_tiles, vec2(0), vec2(tiles - 1)));

    std::optional<spot> best;
    float reach = max_distance;
    // A tile in ring 3 is at least two tile widths away, hence the ring - 1.
    for (int ring = 0; ring < std::max(tiles.x, tiles.y) && float((ring - 1) * nav_tile_size) <= reach;
         ++ring)
        for (int z = home.y - ring; z <= home.y + ring; ++z) {
            // The first and last rows of a ring are walked in full, and those between only at
            // their two ends. Ring 2 thus visits 5 + 2 + 2 + 2 + 5 tiles.
            const int stride = std::abs(z - home.y) == ring ? 1 : 2 * ring;
            for (int x = home.x - ring; x <= home.x + ring; x += stride) {
                const vec2 in_tile = glm::clamp(in_tiles, vec2(x, z), vec2(x + 1, z + 1));
                // `reach` shrinks with each better point, so later tiles are often skipped whole.
                if (glm::distance(in_tile, in_tiles) * nav_tile_size > reach)
                    continue;
                if (const dtMeshTile* tile = polygons->getTileAt(x, z, 0))
                    look_in_tile(*tile, to, region, reach, best);
                // Nothing beats a gap of 0. The test for `best` matters when max_distance itself
                // is 0 and nothing has been found yet.
                if (best && reach == 0)
                    return best;
            }
        }
    return best;
}

void nav_mesh::look_in_tile(const dtMeshTile& tile, vec2 to, int region, float& reach,
                            std::optional<spot>& best) const {
    const dtPolyRef base = polygons->getPolyRefBase(&tile);
    const auto& region_of = regions[polygons->decodePolyIdTile(base)];
    for (unsigned i = 0; i < region_of.size() && !(best && reach == 0); ++i) {
        if (region != any_region && region_of[i] != region)
            continue;
        const vec2 point = closest_in_polygon(tile, tile.polys[i], to);
        if (const float gap = glm::distance(point, to); gap <= reach) {
            reach = gap;
            best = spot{point, base | i, region_of[i]};
        }
    }
}

// Gives false, with `corners` untouched, when a new search is needed but the budget is spent; the
// caller can ask again after begin_step().
bool nav_mesh::find_corners(const spot& from, const spot& to, std::vector<vec2>& corners) {
    const vec3 start = on_ground(from.point), end = on_ground(to.point);
    // Corridors are remembered by their two polygons, not by exact points, so agents that start
    // and end in the same polygons share one search.
    const std::uint64_t key = std::uint64_t(from.polygon) << 32 | to.polygon;
    int count = 0;
    if (!corridors.contains(key)) {
        if (searches_left == 0)
            return false;
        --searches_left;
        // The store is emptied as a whole when full, which costs new searches but no record of
        // use.
        if (corridors.size() == remembered_corridors)
            corridors.clear();
        const dtQueryFilter everywhere;
        std::array<dtPolyRef, longest_corridor> found;
        query->findPath(from.polygon, to.polygon, &start.x, &end.x, &everywhere, found.data(), &count,
                        longest_corridor);
        corridors[key].assign(found.begin(), found.begin() + count);
    }

    const auto& corridor = corridors[key];
    // Detour writes runs of x, y and z, which fit straight into an array of vec3.
    std::array<vec3, most_corners> points;
    query->findStraightPath(&start.x, &end.x, corridor.data(), int(corridor.size()), &points[0].x, nullptr,
                            nullptr, &count, most_corners);
    // The corners go in backwards, goal first, so the next one to head for is at the back. Four
    // points 0 to 3 give the goal, 2 and 1; the start is left out. The goal is stored even if the
    // search stopped short of it.
    corners.assign(1, to.point);
    for (int i = count - 2; i > 0; --i)
        corners.push_back(xz(points[i]));
    return true;
}

} // namespace vx
