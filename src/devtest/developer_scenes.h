// The developer's test scenes, opened by name: `vantorix --scene movement`. Each sets a match up offline and
// adds the probes of one theme, with a small panel of their buttons and read-outs.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vx {

class world;

std::span<const std::string_view> developer_scene_names();
// The scene's index, for the scene loader; nothing for a name that is not one.
std::optional<int> developer_scene(std::string_view name);

// Needs the catalogue, the settings store, the devices and the online services.
void define_developer_scenes(world& in);

} // namespace vx
