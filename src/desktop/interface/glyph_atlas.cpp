/*
 * Packs bitmaps into one square texture on shelves: each goes to the right of the last, and a new
 * shelf starts below the tallest of the one before. When `insert` finds no room it gives null, and
 * the caller may `clear` and insert again.
 */
#include "desktop/interface/glyph_atlas.h"

#include <algorithm>

namespace vx {

const glyph_atlas::entry* glyph_atlas::find(std::uint64_t key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second;
}

const glyph_atlas::entry* glyph_atlas::insert(std::uint64_t key, const glyph_bitmap& bitmap) {
    // A clear rim keeps filtering from reading the neighbours.
    const glm::ivec2 size = bitmap.size + 2;
    // At x = 2040 a bitmap 12 wide with its rim would end at 2052, past 2048, so it opens a new
    // shelf.
    if (cursor.x + size.x > side) {
        cursor = {0, cursor.y + shelf_height};
        shelf_height = 0;
    }
    if (size.x > side || cursor.y + size.y > side)
        return nullptr;

    std::vector<std::uint8_t> rimmed(std::size_t(size.x) * size.y);
    for (int y = 0; y < bitmap.size.y; ++y)
        std::copy_n(bitmap.pixels.data() + y * bitmap.size.x, bitmap.size.x,
                    rimmed.data() + (y + 1) * size.x + 1);
    sheet.write(cursor, size, rimmed.data());

    const entry& added =
        entries[key] = {ui::rect::sized(bitmap.bearing, bitmap.size),
                        ui::rect::sized(vec2(cursor + 1) / float(side), vec2(bitmap.size) / float(side))};
    cursor.x += size.x;
    shelf_height = std::max(shelf_height, size.y);
    return &added;
}

// The pixels stay until they are overwritten, but pointers to entries die here.
void glyph_atlas::clear() {
    entries.clear();
    cursor = {};
    shelf_height = 0;
}

} // namespace vx
