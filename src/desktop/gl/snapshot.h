// Pixels read back from the graphics card.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math.h"

namespace vx::gl {

struct snapshot {
    // Reads the target that is being drawn into.
    static snapshot take(glm::ivec2 size);
    static snapshot blank(glm::ivec2 size);

    color at(glm::ivec2 pixel) const;
    // The tile must fit.
    void paste(const snapshot& tile, glm::ivec2 corner);
    // Makes missing folders. Throws std::runtime_error when the file cannot be written.
    void save_png(const std::filesystem::path& file) const;

    glm::ivec2 size{};
    std::vector<std::uint8_t> rgb; // the top row first
};

} // namespace vx::gl
