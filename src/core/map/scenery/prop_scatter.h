// Plants a map's trees, bushes and rocks: thickly in the woods and hills, sparsely in the open, and never on
// a road. In the heart of a base there are only a few low ones.
#pragma once

#include "core/map/scenery/land_cover.h"
#include "engine/random.h"

namespace vx {

class object;

void scatter_props(object& root, const land_cover& cover, random_source& random);

} // namespace vx
