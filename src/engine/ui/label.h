// Text, with the tags of text.h. It wraps at its width, and shrinks when it still has too little room.
// Pass outside text through ui::escape.
#pragma once

#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace vx::ui {

class label : public chained<label> {
public:
    explicit label(std::string markup = {}, float size = theme::body);

    label& text(std::string_view to);
    const std::string& text() const { return markup; }
    std::string plain_text() const override { return without_tags(markup); }

    label& font_size(float to);
    label& bold(bool on = true);
    label& tint(color to) { return ink = to, *this; }
    label& muted() { return tint(theme::muted); }
    label& heading() { return font_size(theme::heading).bold(); }
    label& title() { return font_size(theme::title).bold(); }
    // `start` is the right.
    label& text_align(align to) { return alignment = to, *this; }
    label& centered() { return text_align(align::center); }
    // Shrinks in place of wrapping.
    label& one_line();
    // One line that may lose its end to an ellipsis: names, previews.
    label& may_elide();
    // For text straight over the world.
    label& shadowed() { return has_shadow = true, *this; }

    // Where the letters are, and whether some are lost that should not be.
    rect text_bounds() const;
    bool clipped() const;

private:
    struct fitted_text {
        vec2 room{-1};
        float size = 0;
        std::vector<text_line> lines;
        std::vector<float> widths;
        bool cut = false;
    };

    float content_width() const override;
    float content_height(float width) const override;
    void draw(draw_list& out) const override;

    label& reparse();
    std::vector<text_line> lines_at(float width, float size) const;
    const fitted_text& fit() const;
    rect line_area(std::size_t index) const;

    std::string markup;
    text_line parsed;
    float letter_size;
    color ink = theme::text;
    align alignment = align::start;
    bool is_bold = false, wraps = true, elides = false, has_shadow = false;
    mutable fitted_text fitted;
};

} // namespace vx::ui
