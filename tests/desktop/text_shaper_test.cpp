/*
 * Shapes Persian text and checks the glyphs and caret places that come back. Glyphs are listed
 * from left to right as they stand on the screen, each with the index of its letter in the text.
 */
#include "desktop/interface/text_shaper.h"

#include <gmock/gmock.h>

namespace vx {
namespace {

TEST(text_shaper, numbers_keep_their_order_inside_persian) {
    const text_shaper shaper;
    std::vector<std::size_t> from_left;
    for (const auto& glyph : shaper.shape(ui::parse_markup("در 12 ∞")).glyphs) {
        EXPECT_NE(glyph.index, 0u) << "no font has letter " << glyph.letter;
        from_left.push_back(glyph.letter);
    }
    // Letters 3 and 4 are the digits 1 and 2, which keep their order while everything else runs
    // from right to left.
    EXPECT_THAT(from_left, testing::ElementsAre(6, 5, 3, 4, 2, 1, 0));
}

TEST(text_shaper, letters_join_across_a_colour_but_not_across_a_half_space) {
    const text_shaper shaper;
    const auto last_form = [&](const char* text) {
        // The leftmost glyph belongs to the last letter of a Persian word.
        return shaper.shape(ui::parse_markup(text)).glyphs.front().index;
    };
    EXPECT_NE(last_form("مم"), last_form("م"));
    EXPECT_EQ(last_form("م<color=red>م</color>"), last_form("مم"));
    EXPECT_EQ(last_form("م\u200cم"), last_form("م"));
}

TEST(text_shaper, the_caret_walks_leftwards_through_persian) {
    const text_shaper shaper;
    const auto line = ui::parse_markup("سلام");
    const auto places = shaper.carets(line);
    EXPECT_FLOAT_EQ(places.front(), shaper.width(line));
    EXPECT_FLOAT_EQ(places.back(), 0);
    for (std::size_t i = 1; i < places.size(); ++i)
        EXPECT_LT(places[i], places[i - 1]);
}

} // namespace
} // namespace vx
