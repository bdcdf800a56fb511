#include "desktop/gl/snapshot.h"

#include <algorithm>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <stb_image_write.h>

namespace vx::gl {

snapshot snapshot::take(glm::ivec2 size) {
    std::vector<std::uint8_t> rgba(std::size_t(size.x) * size.y * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

    snapshot made{size, std::vector<std::uint8_t>(rgba.size() / 4 * 3)};
    auto* out = made.rgb.data();
    for (int y = size.y - 1; y >= 0; --y)
        for (int x = 0; x < size.x; ++x)
            out = std::copy_n(&rgba[(std::size_t(y) * size.x + x) * 4], 3, out);
    return made;
}

color snapshot::at(glm::ivec2 pixel) const {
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
