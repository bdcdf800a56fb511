// The recipes and scores of a sounds folder, by name.
#pragma once

#include <filesystem>
#include <map>

#include "engine/audio/score.h"

namespace vx {

struct sound_library {
    std::map<std::string, recipe, std::less<>> effects;
    std::map<std::string, score, std::less<>> music;

    // Throws content_error.
    static sound_library load(const std::filesystem::path& folder);
};

} // namespace vx
