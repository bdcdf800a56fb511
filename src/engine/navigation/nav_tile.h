// Cuts one square tile of a navigation mesh from a clearance grid.
#pragma once

#include "engine/navigation/clearance_grid.h"

class dtNavMesh;

namespace vx {

// In cells. A building touches up to four tiles, and the largest map has 256.
inline constexpr int nav_tile_size = 32;

// Replaces the tile with polygons over the cells that have at least that much room.
void build_nav_tile(dtNavMesh& mesh, glm::ivec2 tile, const clearance_grid& grid, int least_room);

} // namespace vx
