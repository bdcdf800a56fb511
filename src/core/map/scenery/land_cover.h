// What covers each spot of a map: its colour, and how near it is to roads, woods and places that must stay
// clear. Points are (x, z).
#pragma once

#include "core/map/landscape.h"

namespace vx {

class land_cover {
public:
    explicit land_cover(const map_definition& map);

    // Of flat land, beach and sea bed.
    color color_at(vec2 point) const;
    // Positive on the upper beach, and on a patch of the mood's own cover. Both have a sharp edge at 0.
    float on_beach(vec2 point) const;
    float on_patch(vec2 point) const;
    // Flat land, off the beach, the roads and the farms, with that much to spare.
    bool is_open(vec2 point, float spare) const;

    const landscape& land;
    // The roads as smooth curves, with a point every few units.
    std::vector<stroke> road_curves;
    // `yards` is the trodden ground round flags and zones, and `plots` the heart of a base or zone.
    distance_field roads, farms, woods, yards, plots;
};

} // namespace vx
