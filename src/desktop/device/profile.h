// The profile folder, which holds all that the game keeps, and what is known of the machine around it.
#pragma once

#include "engine/device/device_info.h"

namespace vx {

// $XDG_DATA_HOME/vantorix, or ~/.local/share/vantorix.
std::filesystem::path default_profile_folder();

// Makes the folder, private to the user, and its device id when they are missing. Throws
// std::runtime_error when it cannot be written.
device_info open_profile(const std::filesystem::path& folder);

} // namespace vx
