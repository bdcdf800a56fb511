/*
 * Feeds fingers to a test canvas and checks which widget, or which object in the world behind it,
 * answers. Callbacks made by note append a word to one shared list, so a test can compare both
 * what was called and in which order. A finger keeps its number from down to up or cancel, which
 * lets two be followed at once. Where movement goes on after a touch, the test runs the game for a
 * while before looking.
 */
#include <gmock/gmock.h>

#include "engine/graphics/camera.h"
#include "engine/space/collider.h"
#include "support/screen.h"

namespace vx::ui {
namespace {

using testing::ElementsAre;

struct tap_counter final : component {
    void on_tap() override { ++taps; }
    int taps = 0;
};

struct touch : testing::Test, test::screen {
    auto note(std::string what) {
        // Taking any arguments lets one helper fit callbacks of every signature; the word is
        // copied because what ends with the call.
        return [this, what](auto...) { notes.push_back(what); };
    }
    std::vector<std::string> notes;
};

TEST_F(touch, a_button_needs_the_finger_to_lift_on_it_while_enabled) {
    auto& control = root.add<button>("b", "", note("tap")).anchored(anchor::top_left).size(100);
    drag({{20, 20}, {300, 20}});
    control.enabled(false);
    tap(control);
    control.enabled(true);
    canvas.feed({kind::down, 0, {20, 20}});
    EXPECT_TRUE(control.pressed());
    // A cancelled touch releases the button without counting as a tap.
    canvas.feed({kind::cancel, 0, {20, 20}});
    EXPECT_FALSE(control.pressed());
    EXPECT_TRUE(notes.empty());

    // A slide of 40 that stays within the button's 100 still counts as a tap.
    drag({{20, 20}, {60, 20}});
    EXPECT_THAT(notes, ElementsAre("tap"));
}

TEST_F(touch, only_clean_taps_that_no_panel_takes_reach_the_world) {
    game.create("eye").add<camera>();
    auto& target = game.create("target", {{0, 0, 10}});
    target.add<collider>(3.f);
    // The reference reads the live counter, so the last check also shows that the drag and the
    // pinch added no taps.
    const int& taps = target.add<tap_counter>().taps;
    auto& pad = root.add<stack>();
    pad.on_drag = note("drag");
    pad.lets_taps_through = true;
    float spread = 0;
    canvas.input().on_pinch.subscribe(pad, [&](float by) { spread += by; });
    // The world takes a step first, so the camera and target are in place before the tap at the
    // screen's centre looks for them.
    game.advance(step_time);

    tap({640, 360});
    EXPECT_EQ(taps, 1);
    drag({{600, 360}, {640, 360}});
    EXPECT_THAT(notes, ElementsAre("drag"));

    canvas.feed({kind::down, 0, {640, 360}});
    canvas.feed({kind::down, 1, {700, 360}});
    // The fingers go from 60 apart to 110, so the reported changes must add up to 50.
    canvas.feed({kind::move, 1, {750, 360}});
    canvas.feed({kind::up, 1, {750, 360}});
    canvas.feed({kind::up, 0, {640, 360}});
    EXPECT_FLOAT_EQ(spread, 50);

    root.add<panel>().size(100);
    tap({640, 360});
    EXPECT_EQ(taps, 1);
}

TEST_F(touch, a_card_scrolls_its_row_sideways_and_is_dragged_out_upwards) {
    auto& cards = root.add<scroll>(scrolling::sideways).anchored(anchor::bottom_edge).gap(0);
    for (int i = 0; i < 40; ++i) {
        auto& card = cards.add<button>("card", "", note("tap")).size(100);
        card.on_drag = note("drag");
        card.on_drag_end = note("end");
    }
    auto& bin = root.add<image>().named("bin").anchored(anchor::center).size(100);
    bin.on_enter = note("enter");
    bin.on_drop = note("drop");

    // The move is mainly sideways, so the row takes it from the card: 200 to the right scrolls by
    // 200 and no drag is noted.
    drag({{300, 670}, {400, 660}, {500, 670}});
    EXPECT_FLOAT_EQ(cards.position(), 200);
    game.run_for(0.1s);
    EXPECT_GT(cards.position(), 250) << "it coasts";
    tap({300, 670});
    EXPECT_TRUE(notes.empty()) << "that tap only stops it";

    drag({{640, 670}, {640, 360}});
    // Upwards, the card itself is dragged. The exchange also empties the list for the next case,
    // which ends away from the bin and so notes neither enter nor drop.
    EXPECT_THAT(std::exchange(notes, {}), ElementsAre("enter", "drag", "drop", "end"));
    drag({{300, 670}, {340, 660}, {400, 500}});
    EXPECT_THAT(notes, ElementsAre("drag", "end")) << "also after a sideways start";
    EXPECT_THAT(canvas.widgets_at({640, 360}), ElementsAre(&bin));
}

TEST_F(touch, two_fingers_work_two_widgets_at_once) {
    auto& gauge = root.add<slider>("s", 0, 10, 0).step(1).anchored(anchor::top_left).width(226);
    root.add<button>("b", "", note("tap")).anchored(anchor::center);
    // The low end is at the right. A step is 20 wide, as ten steps fill 200 of the 226, so moving
    // 60 left gives 3. The finger keeps the slider although it ends well below it.
    canvas.feed({kind::down, 7, {213, 20}});
    tap({640, 360});
    canvas.feed({kind::move, 7, {153, 200}});
    EXPECT_EQ(gauge.value(), 3);
    EXPECT_THAT(notes, ElementsAre("tap"));
}

TEST_F(touch, a_widget_can_be_cleared_away_from_its_own_callback) {
    auto& card = root.add<button>("card");
    const handle<widget> watched(card);
    card.on_drag = [this, text = std::string(100, 'x')](const pointer&) {
        // Clearing destroys the card that owns this running callback, yet text is read afterwards,
        // so the callback's captures must outlive the widget.
        root.clear();
        notes.push_back(text.substr(0, 1));
    };
    card.on_drag_end = note("end");
    card.invoke(0.1s, note("late"));
    drag({{0, 0}, {50, 50}, {90, 90}});
    game.run_for(1s);
    EXPECT_FALSE(watched);
    // Neither the end of the drag nor the timer may arrive once the card is gone.
    EXPECT_THAT(notes, ElementsAre("x"));
}

TEST_F(touch, a_mounted_tree_and_its_open_menu_follow_their_object) {
    auto& owner = game.create("screen");
    auto& choice =
        mount(owner, "tree").add<drop_down>("pick", std::vector<std::string>{"a", "b"}).size(200, 48);
    owner.set_active(false);
    // While the owner is inactive its tree takes no touches, so nothing blocks this point.
    EXPECT_EQ(canvas.blocker_at({640, 360}), nullptr);
    owner.set_active(true);
    tap(choice);
    EXPECT_TRUE(canvas.find("pick_1"));

    game.destroy_scene();
    game.run_for(0.1s);
    EXPECT_FALSE(canvas.find("tree"));
    EXPECT_FALSE(canvas.find("pick_1"));
}

// Words over the world keep clear of the panels and controls, whole, and of nothing else.
TEST_F(touch, a_word_over_the_world_keeps_clear_of_every_panel_and_control) {
    auto& pad = root.add<stack>();
    pad.on_drag = note("drag");
    pad.lets_taps_through = true;
    // Even one that lets taps through to the world.
    auto& bar = root.add<panel>().anchored(anchor::bottom_edge).height(120);
    bar.add<button>("card", "", note("tap")).size(100);
    bar.touchable = false;
    root.add<button>("corner", "", note("tap")).anchored(anchor::top_left).size(100);
    root.add<label>("only words").anchored(anchor::top);
    const std::vector<rect> covers = canvas.covers();
    // The bar and the corner button count. The card lies within the bar, while the bare label and
    // the stack that lets taps through are left out.
    ASSERT_EQ(covers.size(), 2u);

    const auto spot = [&](vec2 at) { return canvas.clear_spot(rect::around(at, {80, 20}), covers); };
    // Over the battlefield, and over bare words, it stays; at the edge it comes wholly into view, and for
    // what lies beyond the edge it stays out.
    EXPECT_EQ(spot({640, 300}), rect::around({640, 300}, {80, 20}));
    EXPECT_EQ(spot({640, 10}), rect::around({640, 10}, {80, 20}));
    // Centred at 1270 the words would reach 1310, so they slide left to end at 1280. A centre at
    // 1300 is itself off the screen and is left alone.
    EXPECT_EQ(spot({1270, 300}), rect::sized({1200, 290}, {80, 20}));
    EXPECT_EQ(spot({1300, 300}), rect::around({1300, 300}, {80, 20}));
    // Under the bar at the foot, it rises just above it; in the corner, it goes the shorter way out.
    EXPECT_EQ(spot({640, 650}), rect::sized({600, 600 - 20}, {80, 20}));
    // Down, the words clear the button after 20; to the side they would need 80.
    EXPECT_EQ(spot({60, 90}), rect::sized({20, 100}, {80, 20}));

    // A window over the whole screen leaves no room at all.
    root.add<panel>().blocks_touches = true;
    EXPECT_EQ(canvas.clear_spot(rect::around({640, 300}, {80, 20}), canvas.covers()), std::nullopt);
}

} // namespace
} // namespace vx::ui
