// One texture that holds letters and icons at the very sizes at which they are shown.
#pragma once

#include <unordered_map>

#include "desktop/gl/texture.h"
#include "desktop/interface/font_set.h"
#include "engine/ui/rect.h"

namespace vx {

class glyph_atlas {
public:
    static constexpr int side = 2048;

    struct entry {
        ui::rect box; // in pixels, from the pen
        ui::rect uv;
    };

    const entry* find(std::uint64_t key) const;
    // Null when it is full.
    const entry* insert(std::uint64_t key, const glyph_bitmap& bitmap);
    void clear();
    unsigned texture() const { return sheet.id(); }

private:
    gl::texture sheet{glm::ivec2(side), gl::format::grey};
    std::unordered_map<std::uint64_t, entry> entries;
    glm::ivec2 cursor{};
    int shelf_height = 0;
};

} // namespace vx
