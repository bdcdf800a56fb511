/*
 * Checks text from markup and raw bytes through line breaking to editing in a field. The typing
 * fixture provides a clipboard in memory and taps the field first, because typed text goes only to
 * the widget that holds the keyboard.
 */
#include <gmock/gmock.h>

#include "engine/device/clipboard.h"
#include "support/screen.h"

namespace vx::ui {
namespace {

TEST(markup, tags_nest_and_outside_text_cannot_open_one) {
    // Closing the inner colour brings back red for d, which is still bold; the surplus closing tag
    // is ignored, so e is plain.
    const auto line = parse_markup("a<color=#ff0000>b<b><color=green>c</color>d</b></color></color>e");
    ASSERT_EQ(line.letters.size(), 5u);
    EXPECT_EQ(line.letters[2].tint, theme::good);
    EXPECT_EQ(line.letters[3].tint, rgb(0xff0000));
    EXPECT_TRUE(line.letters[3].bold);
    EXPECT_FALSE(line.letters[4].tint || line.letters[4].bold);

    for (const char* outside : {"<b>علی</b>", "<lt>", "<<color=red>>", "😀 ∞"})
        EXPECT_EQ(without_tags(escape(outside)), outside);
    EXPECT_EQ(without_tags("1 < 2 <i> <color=#12>"), "1 < 2 <i> <color=#12>");
    // The literal is split because b is a hex digit and would join the escape before it. The
    // overlong form of "<" must become one replacement mark and never a real "<".
    EXPECT_EQ(decode_utf8("a\xd8"
                          "b\x80\xc0\xbc"),
              U"a\ufffdb\ufffd\ufffd");
}

TEST(markup, lines_break_at_spaces_and_feeds_and_last_inside_words) {
    std::vector<std::size_t> lengths;
    for (const auto& line : break_lines(parse_markup("ab cd ef\n\nabcdefg"), 2.5f, text_metrics()))
        lengths.push_back(line.letters.size());
    // Five letters fill 2.5, half a unit each. The space at a break is dropped, the doubled feed
    // gives an empty line, and only the last word is cut inside.
    EXPECT_THAT(lengths, testing::ElementsAre(5, 2, 0, 5, 2));
}

struct typing : testing::Test, test::screen {
    typing() {
        game.provide<clipboard>(board);
        tap(field);
    }
    void type(std::string text) { canvas.feed({.type = kind::text, .text = std::move(text)}); }
    void press(std::initializer_list<key> keys) {
        for (const key each : keys)
            canvas.feed({.type = kind::key, .key = each});
    }

    memory_clipboard board;
    text_input& field = root.add<text_input>("field").size(300, 48);
};

TEST_F(typing, persian_is_edited_by_letters_and_copied_unshaped) {
    type("سلام");
    // In text running right to left, right moves back one letter, so backspace removes the third
    // letter, not the last.
    press({key::right, key::backspace});
    EXPECT_EQ(field.text(), "سلم");
    press({key::home, key::erase, key::select_all, key::cut, key::paste, key::paste});
    EXPECT_EQ(board.text(), "لم");
    EXPECT_EQ(field.text(), "لملم");

    tap({5, 5});
    type("x");
    EXPECT_EQ(field.text(), "لملم") << "a tap elsewhere takes the keyboard away";
}

TEST_F(typing, limits_hold_for_pasted_text) {
    field.numeric("+").max_length(5);
    board.set_text("+۹8 a۱\n2345");
    press({key::paste});
    // Persian digits become plain ones and the space, letter and feed are dropped before the limit
    // counts, so 2 still fits as the fifth character.
    EXPECT_EQ(field.text(), "+9812");
}

} // namespace
} // namespace vx::ui
