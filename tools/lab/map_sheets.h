// Pictures of the battle maps, for the `maps` and `gallery` commands.
#pragma once

#include <filesystem>
#include <vector>

namespace vx::lab {

// Writes a sheet for each of these scenes, or for all six: the map from above with its starts, docks, rigs
// and zones, beside views through the battle camera. Gives the number of sheets.
int write_map_sheets(const std::filesystem::path& folder, std::vector<int> scenes = {});

} // namespace vx::lab
