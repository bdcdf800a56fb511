/*
 * Turns a line of letters into placed glyphs, measured in ems, and finds where the caret may
 * stand. shape answers from a cache and on a miss calls shape_anew, which picks a font for each
 * letter and lets raqm order and join them. carets builds on the same glyphs and asks FriBidi only
 * for the letters' directions. The cache changes inside const methods without a lock, so one
 * shaper must not serve two threads at once.
 */
#include "desktop/interface/text_shaper.h"

#include <algorithm>
#include <memory>

#include <fribidi.h>
#include <raqm.h>

namespace vx {
namespace {

constexpr std::size_t most_remembered = 8192;

// Spaces, joiners and direction marks stay in their neighbour's font, so as not to split its run.
bool follows_neighbour(char32_t code) {
    return code == ' ' || (code >= 0x200b && code <= 0x200f) || (code >= 0x202a && code <= 0x202e) ||
           (code >= 0x2066 && code <= 0x2069) || (code >= 0xfe00 && code <= 0xfe0f);
}

// Odd embedding levels run leftwards: Persian in a left-to-right line has level 1, an English word
// in a right-to-left line level 2. If FriBidi fails, each letter keeps the line's direction.
std::vector<bool> directions_of(const ui::text_line& line) {
    std::vector<FriBidiCharType> types;
    for (const auto& each : line.letters)
        types.push_back(fribidi_get_bidi_type(each.code));
    std::vector<FriBidiLevel> levels(types.size());
    FriBidiParType base = line.right_to_left ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::vector<bool> leftwards(types.size(), line.right_to_left);
    if (fribidi_get_par_embedding_levels_ex(types.data(), nullptr, int(types.size()), &base, levels.data()))
        std::transform(levels.begin(), levels.end(), leftwards.begin(),
                       [](FriBidiLevel level) { return level % 2 == 1; });
    return leftwards;
}

} // namespace

const shaped_line& text_shaper::shape(const ui::text_line& line) const {
    // The key is the direction, then each code with its boldness in the low bit: a bold A, 65,
    // becomes 131. Unicode fits in 21 bits, so the shift loses nothing.
    std::u32string key(1, line.right_to_left);
    for (const auto& each : line.letters)
        key += each.code << 1 | each.bold;
    if (const auto known = remembered.find(key); known != remembered.end())
        return known->second;
    // Emptying the cache is what ends earlier references; insertion alone leaves the map's
    // elements in place.
    if (remembered.size() >= most_remembered)
        remembered.clear();
    return remembered[key] = shape_anew(line);
}

shaped_line text_shaper::shape_anew(const ui::text_line& line) const {
    if (line.letters.empty())
        return {};
    std::vector<std::uint32_t> codes;
    std::vector<int> font_of;
    for (const auto& each : line.letters) {
        codes.push_back(each.code);
        const bool follows = follows_neighbour(each.code);
        // A follower that opens the line has no neighbour yet and takes the font of a space.
        font_of.push_back(follows && !font_of.empty()
                              ? font_of.back()
                              : system_fonts.font_for(follows ? U' ' : each.code, each.bold));
    }

    const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> job(raqm_create(), raqm_destroy);
    raqm_set_text(job.get(), codes.data(), codes.size());
    raqm_set_par_direction(job.get(), line.right_to_left ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
    raqm_set_language(job.get(), "fa", 0, codes.size());
    raqm_set_freetype_load_flags(job.get(), FT_LOAD_NO_HINTING);
    for (std::size_t i = 0; i < codes.size(); ++i)
        raqm_set_freetype_face_range(job.get(), system_fonts.face(font_of[i]), i, 1);
    std::size_t count = 0;
    // If the layout fails, glyphs is null and the line comes out empty, with a width of 0.
    const raqm_glyph_t* glyphs = raqm_layout(job.get()) ? raqm_get_glyphs(job.get(), &count) : nullptr;

    // raqm's lengths are in 64ths of a pixel; dividing by this gives ems.
    constexpr float em = font_set::shaping_size * 64;
    shaped_line shaped;
    for (std::size_t i = 0; glyphs && i < count; ++i) {
        const auto& each = glyphs[i];
        // Clusters are indices into codes, so they find the letter's font again. The y offset is
        // turned from up to down.
        shaped.glyphs.push_back({font_of[each.cluster], each.index, each.cluster, shaped.width,
                                 float(each.x_advance) / em, vec2(each.x_offset, -each.y_offset) / em});
        shaped.width += shaped.glyphs.back().advance;
    }
    return shaped;
}

std::vector<float> text_shaper::carets(const ui::text_line& line) const {
    std::vector<float> places(line.letters.size() + 1);
    if (line.letters.empty())
        return places;
    // The left and right ends of each cluster, by its first letter.
    std::map<std::size_t, vec2> clusters;
    // The first glyph of a cluster fixes its left end; each later one moves the right end on.
    for (const auto& each : shape(line).glyphs)
        clusters.try_emplace(each.letter, each.pen).first->second.y = each.pen + each.advance;

    // The caret follows the letter before it; the letters of a ligature share its width.
    const auto leftwards = directions_of(line);
    for (auto each = clusters.begin(); each != clusters.end(); ++each) {
        const auto& [first, ends] = *each;
        const std::size_t last =
            std::next(each) == clusters.end() ? line.letters.size() : std::next(each)->first;
        // Each cluster sets the places after its letters, and the first also sets place 0. Take
        // letters 3 and 4 joined leftwards between 1 and 2 ems: place 4 gets share 0.5 and lands
        // at 1.5, place 5 gets share 1 and lands at 1.
        for (std::size_t i = first == 0 ? 0 : first + 1; i <= last; ++i) {
            const float share = float(i - first) / float(last - first);
            places[i] = glm::mix(ends.x, ends.y, leftwards[first] ? 1 - share : share);
        }
    }
    return places;
}

} // namespace vx
