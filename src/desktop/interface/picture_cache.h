// Textures for the PNG and JPEG files that widgets show, kept for as long as their bytes are.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "desktop/gl/texture.h"

namespace vx {

class picture_cache {
public:
    // With premultiplied alpha and the top row first. Null for bytes that are no picture, or a huge one.
    const gl::texture* get(const std::shared_ptr<const std::string>& bytes);
    void drop_unused();

private:
    std::map<std::weak_ptr<const std::string>, gl::texture, std::owner_less<>> textures;
};

} // namespace vx
