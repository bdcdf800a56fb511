// All that is seen of a map: its light, sea, ground and plants. None of it bears on the rules.
#pragma once

namespace vx {

class object;
struct map_definition;

// The name of the object that holds the trees and rocks planted over the map.
inline constexpr char scenery_props[] = "props";

// Builds it under an object at the origin.
void build_scenery(object& root, const map_definition& map);
// Only what a camera of the minimap sees: the light, the sea and a coarse ground. For a picture of the map
// from high above, away from the battle.
void build_overview(object& root, const map_definition& map);

} // namespace vx
