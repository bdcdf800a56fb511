// The system's fonts: Noto for Persian and Latin, and whatever fontconfig offers for other letters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"

struct FT_FaceRec_;
struct _FcConfig;
struct FT_LibraryRec_;

namespace vx {

// Coverage, the top row first.
struct glyph_bitmap {
    glm::ivec2 size{}, bearing{}; // from the pen to its top left
    std::vector<std::uint8_t> pixels;
};

class font_set {
public:
    // Text is shaped at this many pixels to the em, without hinting, and scaled from there.
    static constexpr int shaping_size = 64;

    font_set();
    font_set(const font_set&) = delete;
    ~font_set();

    // The number of a font that has the letter. Throws std::runtime_error when the system has no fonts.
    int font_for(char32_t code, bool bold);
    // Set to the shaping size.
    FT_FaceRec_* face(int font) const { return faces[font]; }
    // `shift` moves it right by a part of a pixel.
    glyph_bitmap render(int font, unsigned glyph, float size, float shift) const;

private:
    _FcConfig* fonts;
    FT_LibraryRec_* library = nullptr;
    std::vector<FT_FaceRec_*> faces;
    std::map<std::pair<std::string, int>, int> by_file;
    std::map<std::pair<char32_t, bool>, int> by_letter;
};

} // namespace vx
