/*
 * Reads the bound framebuffer into memory as three bytes a pixel with the top row first, the
 * layout that lookup, pasting and PNG writing all count on.
 */
#include "desktop/gl/snapshot.h"

#include <algorithm>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <stb_image_write.h>

namespace vx::gl {

snapshot snapshot::take(glm::ivec2 size) {
    std::vector<std::uint8_t> rgba(std::size_t(size.x) * size.y * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

    snapshot made = blank(size);
    auto* out = made.rgb.data();
    // GL hands over the bottom row first, so the rows are walked backwards. Three bytes of each
    // four are kept, which drops alpha.
    for (int y = size.y - 1; y >= 0; --y)
        for (int x = 0; x < size.x; ++x)
            out = std::copy_n(&rgba[(std::size_t(y) * size.x + x) * 4], 3, out);
    return made;
}

snapshot snapshot::blank(glm::ivec2 size) {
    return {size, std::vector<std::uint8_t>(std::size_t(size.x) * size.y * 3)};
}

void snapshot::paste(const snapshot& tile, glm::ivec2 corner) {
    for (int y = 0; y < tile.size.y; ++y)
        std::copy_n(&tile.rgb[std::size_t(y) * tile.size.x * 3], tile.size.x * 3,
                    &rgb[(std::size_t(corner.y + y) * size.x + corner.x) * 3]);
}

color snapshot::at(glm::ivec2 pixel) const {
    // The check is on the whole array and not on each side: in a picture 10 wide, x = 10 in row 0
    // gives the first pixel of row 1.
    const auto* bytes = &rgb.at((std::size_t(pixel.y) * size.x + pixel.x) * 3);
    return color(bytes[0], bytes[1], bytes[2], 255) / 255.f;
}

void snapshot::save_png(const std::filesystem::path& file) const {
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    if (!stbi_write_png(file.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3))
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace vx::gl
