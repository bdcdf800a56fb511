// The ground itself: smooth where it is flat or under water, and faceted in the hills.
#pragma once

#include "core/map/scenery/ground_sheet.h"
#include "core/map/scenery/land_cover.h"

namespace vx {

// Covers `part` with cells of that size. The hills are kept apart, because only they cast shadows.
void add_terrain(const land_cover& cover, map_bounds part, float cell, ground_sheet& plain,
                 ground_sheet& hills);

} // namespace vx
