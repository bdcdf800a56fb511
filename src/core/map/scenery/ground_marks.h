// What lies flat on the land, or so low that anything may be built or driven over it.
#pragma once

#include "core/map/scenery/ground_sheet.h"
#include "core/map/scenery/land_cover.h"
#include "engine/random.h"

namespace vx {

// A dirt road with worn ruts.
void add_road(const land_cover& cover, const stroke& curve, ground_sheet& sheet);
// Rows of a crop.
void add_farm(const land_cover& cover, const landscape::farm& farm, random_source& random,
              ground_sheet& sheet);
// The upper beach, and the mood's patches.
void add_patches(const land_cover& cover, map_bounds part, ground_sheet& sheet);
// Tufts, flowers and pebbles.
void add_undergrowth(const land_cover& cover, map_bounds part, random_source& random, ground_sheet& sheet);

} // namespace vx
