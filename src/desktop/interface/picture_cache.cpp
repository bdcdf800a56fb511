/*
 * Decodes image bytes into textures and finds them again by the identity of the shared string, not
 * by its content. A failed decode stays in the map as an empty texture, so `get` answers null
 * without trying again.
 */
#include "desktop/interface/picture_cache.h"

#include <stb_image.h>

namespace vx {
namespace {

constexpr int largest_side = 4096;

gl::texture decode(const std::string& file) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    glm::ivec2 size{};
    int channels = 0;
    // The size is read from the header first, so a huge picture is turned down before its pixels
    // take up memory.
    if ((!file.starts_with("\x89PNG") && !file.starts_with("\xff\xd8")) ||
        !stbi_info_from_memory(bytes, int(file.size()), &size.x, &size.y, &channels) ||
        size.x > largest_side || size.y > largest_side)
        return {};
    const std::unique_ptr<stbi_uc[], decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes, int(file.size()), &size.x, &size.y, &channels, 4), stbi_image_free);
    if (!pixels)
        return {};
    // `i | 3` is the alpha byte of the same pixel: 7 for 4, 5 and 6. Red 200 at alpha 128 becomes
    // 100.
    for (int i = 0; i < size.x * size.y * 4; ++i)
        if (i % 4 != 3)
            pixels[i] = stbi_uc(pixels[i] * pixels[i | 3] / 255);
    gl::texture made(size, gl::format::rgba, pixels.get());
    made.make_mipmaps();
    return made;
}

} // namespace

const gl::texture* picture_cache::get(const std::shared_ptr<const std::string>& bytes) {
    const auto [entry, is_new] = textures.try_emplace(bytes);
    if (is_new)
        entry->second = decode(*bytes);
    return entry->second.id() ? &entry->second : nullptr;
}

void picture_cache::drop_unused() {
    std::erase_if(textures, [](const auto& entry) { return entry.first.expired(); });
}

} // namespace vx
