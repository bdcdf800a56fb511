// A picture on the graphics card. It starts out filtered and clamped at its edges.
#pragma once

#include <glm/vec2.hpp>

#include "desktop/gl/name.h"

namespace vx::gl {

enum class format {
    grey,   // one byte, read as red
    rgba,   // four bytes
    level,  // one float, read as red
    floats, // four floats, for texelFetch alone
    depth,  // for a sampler2DShadow
};

class texture {
public:
    texture() = default;
    texture(glm::ivec2 size, format of, const void* pixels = nullptr);

    void write(glm::ivec2 corner, glm::ivec2 size, const void* pixels);
    void repeat();
    void make_mipmaps();
    void bind(int unit = 0) const;

    unsigned id() const { return held; }
    glm::ivec2 size() const { return extent; }

private:
    name held;
    glm::ivec2 extent{};
    format layout{};
};

} // namespace vx::gl
