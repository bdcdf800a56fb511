/*
 * Builds widget trees on a test screen and compares their bounds with positions worked out by
 * hand. Bounds are read straight after a change, with no frame between, so they must already
 * reflect it. Units are those of a screen 1280 by 720, and rows, grids and wraps fill from the
 * right. The audit tests read the same layout through the inspector, which returns its faults as
 * text.
 */
#include <gmock/gmock.h>

#include "engine/data/data_node.h"
#include "engine/ui/icon_set.h"
#include "support/screen.h"

namespace vx::ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct layout : testing::Test, test::screen {
    static void expect_box(const widget& item, vec2 corner, vec2 size) {
        // Corner and size are each allowed to be off by less than 0.1, which absorbs rounding in
        // shared widths.
        EXPECT_LT(glm::distance(item.bounds().min, corner), 0.1f)
            << item.bounds().min.x << "," << item.bounds().min.y;
        EXPECT_LT(glm::distance(item.bounds().size(), size), 0.1f)
            << item.bounds().width() << "x" << item.bounds().height();
    }
};

TEST_F(layout, rows_run_from_the_right_and_hidden_children_take_no_room) {
    auto& bar = root.add<row>().anchored(anchor::top_left).size(400, 60).padding(10).gap(10);
    auto& first = bar.add<image>().size(60, 20);
    auto& second = bar.add<image>().height(40).grow(2);
    auto& third = bar.add<image>().height(40).grow();
    // Inside the padding 380 remain; less 60 for the first and two gaps, 300 are shared 2 to 1 as
    // 200 and 100. The first is 20 high in a room of 40, so it is centred at y = 20.
    expect_box(first, {330, 20}, {60, 20});
    expect_box(second, {120, 10}, {200, 40});
    expect_box(third, {10, 10}, {100, 40});

    second.hide();
    // One gap goes with the hidden child: 380 - 60 - 10 = 310.
    expect_box(third, {10, 10}, {310, 40});
}

TEST_F(layout, a_long_text_wraps_before_its_neighbour_is_squeezed) {
    auto& bar = root.add<row>().anchored(anchor::top_left).width(500).gap(0);
    auto& text = bar.add<label>(std::string(15, 'a') + " " + std::string(15, 'b')).grow();
    auto& other = bar.add<label>(std::string(30, 'c'));
    expect_box(text, {300, 0}, {200, 60});
    expect_box(other, {0, 15}, {300, 30});
}

TEST_F(layout, grids_wraps_and_anchors_follow_the_screen) {
    auto& cells = root.add<grid>(3).anchored(anchor::bottom_edge).gap(10);
    auto& tiles = root.add<wrap>().anchored(anchor::top_right).width(250).gap(10);
    for (int i = 0; i < 4; ++i) {
        cells.add<image>().height(50);
        tiles.add<image>().size(100);
    }
    // Three columns and two gaps make (1280 - 20) / 3 = 420 each; the fourth cell opens the second
    // row at the right.
    expect_box(*cells.children()[3], {860, 670}, {420, 50});
    // 1080 pixels count as 720 units, so the width becomes 2400 / 1.5 = 1600. Two tiles fit in
    // 250, and the fourth starts at 1600 - 210 = 1390.
    canvas.set_screen_size({2400, 1080});
    expect_box(*tiles.children()[3], {1390, 110}, {100, 100});
}

TEST_F(layout, a_dialog_grows_with_its_list_until_the_screen_is_full) {
    auto& window = root.add<dialog>("d", "title");
    auto& list = window.body().add<scroll>();
    auto& accept = window.add_button("ok", "ok", [] {});
    list.add<label>("entry");
    EXPECT_LT(window.frame().bounds().height(), 250);
    EXPECT_EQ(list.reach(), 0);

    for (int i = 0; i < 50; ++i)
        list.add<label>("entry");
    EXPECT_LT(accept.bounds().max.y, 700);
    list.scroll_to_end();
    EXPECT_NEAR(list.children().back()->bounds().max.y, list.bounds().max.y, 0.1);
    // Entries scrolled out of the list's view must not count as faults.
    EXPECT_THAT(inspector(canvas).audit(), testing::IsEmpty());
}

TEST_F(layout, the_audit_names_each_fault_that_is_not_behind_a_dialog) {
    const auto place = [&](widget& item, vec2 at) { item.anchored(anchor::top_left).offset(at); };
    // Slightly too wide is accepted because the text may shrink; the next label is far beyond
    // that, and the one after it may be cut short.
    place(root.add<label>("shrinks a bit").one_line().width(100), {0, 0});
    place(root.add<label>("is far too long for its room").one_line().width(100), {0, 50});
    place(root.add<label>("may be far too long for its room").may_elide().width(100), {0, 100});
    place(root.add<label>("under"), {0, 150});
    place(root.add<label>("over"), {10, 155});
    place(root.add<label>("outside"), {1250, 0});
    place(root.add<button>("dead"), {0, 200});
    place(root.add<icon>("misspelt"), {0, 300});
    // This set is empty, so the icon's name cannot be found in it.
    const icon_set icons;
    EXPECT_THAT(inspector(canvas).audit(&icons),
                ElementsAre(HasSubstr("does not fit"), HasSubstr("\"over\" overlaps \"under\""),
                            HasSubstr("off the screen"), "dead has no action", HasSubstr("misspelt")));

    root.add<dialog>("cover", "title");
    game.run_for(1s);
    EXPECT_THAT(inspector(canvas).audit(&icons), testing::IsEmpty());
}

TEST(icons, every_icon_shows_something_and_a_bad_path_is_refused) {
    auto icons = icon_set::load();
    ASSERT_TRUE(icons.has("emblem_ir"));
    // The finest, such as a sticker's freckles, fill no whole pixel at this size.
    for (const auto& name : icons.names())
        EXPECT_THAT(icons.coverage(name, 24),
                    testing::AllOf(testing::Contains(testing::Gt(64)), testing::Contains(0)))
            << name;
    // The paths fail for an unknown first word, an opening L, a missing coordinate and the letters
    // O and W.
    for (const std::string path : {"crayon M1 1", "fill L1 1", "fill M1", "line O1 2", "fill M1 1 W"})
        EXPECT_THROW(icons.add(data_node::parse("'" + path + "' = ['" + path + "']", "x")), content_error)
            << path;
}

} // namespace
} // namespace vx::ui
