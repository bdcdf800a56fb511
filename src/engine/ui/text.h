// Text before it is shaped: tags, line breaking, and the interface through which it is measured.
//
// Tags are <b>, <color=#rrggbb> (or red, green, yellow, blue, white, accent, muted) and their closing
// forms. Anything else in angle brackets is ordinary text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace vx::ui {

// Makes outside text, such as a player's name, show as it is.
std::string escape(std::string_view text);
std::string colored(std::string_view markup, color tint);
std::string without_tags(std::string_view markup);

// Bytes that are not UTF-8 become U+FFFD.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);

struct letter {
    char32_t code = 0;
    bool bold = false;
    std::optional<color> tint;
};

// Letters in reading order.
struct text_line {
    std::vector<letter> letters;
    bool right_to_left = false;
};

// A text runs right to left when it holds any letter that does, so "$40" and "2 / 5" keep their order.
text_line parse_markup(std::string_view markup, bool bold = false);
text_line plain_line(std::u32string_view text);

// Measures in ems. This base gives every letter the same width, which serves where there are no fonts.
class text_metrics {
public:
    static constexpr float line_height = 1.5f;

    virtual ~text_metrics() = default;
    virtual float width(const text_line& line) const;
    // From the line's left end: the caret's place before each letter, and after the last.
    virtual std::vector<float> carets(const text_line& line) const;
};

// Breaks at line feeds and spaces, and inside a word only when that alone is too wide.
std::vector<text_line> break_lines(const text_line& text, float max_ems, const text_metrics& metrics);
// Cuts the end off, with an ellipsis, until it fits.
text_line elide(text_line line, float max_ems, const text_metrics& metrics);

} // namespace vx::ui
