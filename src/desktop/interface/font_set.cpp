/*
 * Picks a font file for a letter through fontconfig, opens it with FreeType and renders glyphs as
 * coverage bitmaps. `font_for` remembers its answers by letter and by file, so that letters
 * sharing a file share one open face, and returns an index into `faces` that `face` and `render`
 * take. Faces stay at the shaping size, and `render` reaches other sizes through a passing
 * transform.
 */
#include "desktop/interface/font_set.h"

#include <memory>
#include <stdexcept>

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>

namespace vx {
namespace {

using pattern_ptr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The file, and the face's index within it.
std::pair<std::string, int> find_font(FcConfig* fonts, char32_t code, bool bold) {
    const bool persian = (code >= 0x600 && code <= 0x8ff) || (code >= 0xfb50 && code <= 0xfefc);
    const pattern_ptr wanted(FcPatternCreate(), FcPatternDestroy);
    // The order is one of preference, not a demand: fontconfig answers with its closest font even
    // if none of these is installed.
    for (const char* family :
         {persian ? "Noto Sans Arabic" : "Noto Sans", "Noto Sans Math", "Noto Sans Symbols2"})
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    FcPatternAddBool(wanted.get(), FC_COLOR, FcFalse);
    FcCharSet* letters = FcCharSetCreate();
    FcCharSetAddChar(letters, code);
    FcPatternAddCharSet(wanted.get(), FC_CHARSET, letters);
    // The pattern holds its own reference to the set, so this one can go.
    FcCharSetDestroy(letters);
    FcDefaultSubstitute(wanted.get());

    FcResult result{};
    const pattern_ptr best(FcFontMatch(fonts, wanted.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    int index = 0;
    if (!best || FcPatternGetString(best.get(), FC_FILE, 0, &file) != FcResultMatch)
        throw std::runtime_error("no font was found: install the Noto fonts");
    FcPatternGetInteger(best.get(), FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

} // namespace

// A configuration of our own, which goes with the font set: fontconfig's shared one is never freed, and
// leak checks report what it holds.
font_set::font_set() : fonts(FcInitLoadConfigAndFonts()) {
    if (!fonts)
        throw std::runtime_error("the system's font configuration cannot be read");
    if (FT_Init_FreeType(&library) != 0) {
        // A constructor that throws gets no destructor call, so the configuration is freed here.
        FcConfigDestroy(fonts);
        throw std::runtime_error("FreeType does not start");
    }
}

font_set::~font_set() {
    // This also closes the faces that were opened from the library.
    FT_Done_FreeType(library);
    FcConfigDestroy(fonts);
}

int font_set::font_for(char32_t code, bool bold) {
    if (const auto known = by_letter.find({code, bold}); known != by_letter.end())
        return known->second;
    const auto file = find_font(fonts, code, bold);
    if (!by_file.contains(file)) {
        FT_Face opened = nullptr;
        if (FT_New_Face(library, file.first.c_str(), file.second, &opened) != 0) {
            // A file that cannot be opened falls back to font 0, and the answer is kept so that
            // this letter does not try again. With no font open yet there is nothing to fall back
            // to.
            if (faces.empty())
                throw std::runtime_error("the font " + file.first + " cannot be read");
            return by_letter[{code, bold}] = 0;
        }
        FT_Set_Pixel_Sizes(opened, 0, shaping_size);
        by_file[file] = int(faces.size());
        faces.push_back(opened);
    }
    return by_letter[{code, bold}] = by_file[file];
}

glyph_bitmap font_set::render(int font, unsigned glyph, float size, float shift) const {
    // In 16.16 fixed point: a size of 16 gives 16 / 64 * 0x10000 = 0x4000, a quarter. The shift
    // below is in 64ths of a pixel, so 0.25 becomes 16.
    const auto scale = FT_Fixed(size / shaping_size * 0x10000);
    FT_Matrix matrix{scale, 0, 0, scale};
    FT_Vector delta{FT_Pos(shift * 64), 0};
    FT_Set_Transform(faces[font], &matrix, &delta);
    const bool failed =
        FT_Load_Glyph(faces[font], glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    // The transform stays on a face until it is replaced, so it is taken off before the failure
    // check, or a failed load would leave it there.
    FT_Set_Transform(faces[font], nullptr, nullptr);
    if (failed)
        return {};

    const FT_GlyphSlot slot = faces[font]->glyph;
    glyph_bitmap made{{slot->bitmap.width, slot->bitmap.rows}, {slot->bitmap_left, -slot->bitmap_top}};
    for (int y = 0; y < made.size.y; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than the width, so they are copied one
        // by one into a tight array.
        const auto* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
        made.pixels.insert(made.pixels.end(), row, row + made.size.x);
    }
    return made;
}

} // namespace vx
