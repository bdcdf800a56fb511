// Joins and orders the letters of a line, in any mix of directions. It needs no OpenGL.
#pragma once

#include <unordered_map>

#include "desktop/interface/font_set.h"
#include "engine/ui/text.h"

namespace vx {

// In ems, from the left end of the baseline.
struct shaped_glyph {
    int font;
    unsigned index;
    std::size_t letter; // the first of those that it stands for
    float pen, advance;
    vec2 offset;
};

struct shaped_line {
    std::vector<shaped_glyph> glyphs; // from left to right
    float width = 0;
};

class text_shaper final : public ui::text_metrics {
public:
    // Good until the next call.
    const shaped_line& shape(const ui::text_line& line) const;
    const font_set& fonts() const { return system_fonts; }

    float width(const ui::text_line& line) const override { return shape(line).width; }
    std::vector<float> carets(const ui::text_line& line) const override;

private:
    shaped_line shape_anew(const ui::text_line& line) const;

    mutable font_set system_fonts;
    mutable std::unordered_map<std::u32string, shaped_line> remembered;
};

} // namespace vx
