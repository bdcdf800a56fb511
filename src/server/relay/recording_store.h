// Keeps the newest matches on disk, each as <folder>/<room id>/battle_data.txt.
#pragma once

#include "protocol/replay.h"

#include <filesystem>

namespace vx::relaying {

// Writes the match, then removes the oldest recordings beyond `kept`. Throws when the disk refuses.
void store_recording(const std::filesystem::path& folder, int kept, const replay& match);

} // namespace vx::relaying
