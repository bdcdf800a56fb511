// The developer probes' own rules, away from any scene.
#include <gmock/gmock.h>

#include "devtest/allocation_count.h"
#include "devtest/frame_probes.h"
#include "devtest/money_probes.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {
namespace {

// Each band takes its lower bound: below 10 is red, from 10 up to but not including 20 is yellow,
// and from 20 on is green. Each pair of values sits on both sides of a boundary.
TEST(advanced_fps, colours_the_average_by_its_band) {
    EXPECT_EQ(advanced_fps::fps_color(9.9f), color(1, 0, 0, 1));
    EXPECT_EQ(advanced_fps::fps_color(10), color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_EQ(advanced_fps::fps_color(19.9f), color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_EQ(advanced_fps::fps_color(20), color(0, 1, 0, 1));
}

TEST(advanced_fps, averages_each_interval_and_keeps_the_extremes) {
    world in;
    auto& fps = in.create("fps").add<advanced_fps>();
    // Frame times are powers of two, so their sums are exact: 4 x 0.125 closes the half-second
    // interval on the fourth frame, and 4 / 0.5 gives 8.
    for (int i = 0; i < 4; ++i)
        fps.count_frame(0.125f); // 8 a second for half a second
    EXPECT_EQ(fps.shown, "8 FPS");
    EXPECT_EQ(fps.shown_color, color(1, 0, 0, 1));
    for (int i = 0; i < 3; ++i)
        fps.count_frame(0.0625f);
    EXPECT_EQ(fps.shown, "8 FPS") << "the interval is not over";
    // With the three frames before, this makes 8 x 0.0625 = 0.5 seconds, and 8 / 0.5 gives 16. The
    // extremes below come out as the two interval averages.
    for (int i = 0; i < 5; ++i)
        fps.count_frame(0.0625f);
    EXPECT_EQ(fps.shown, "16 FPS");
    EXPECT_FLOAT_EQ(fps.minfps, 8);
    EXPECT_FLOAT_EQ(fps.maxfps, 16);
}

struct allocation_check : testing::Test {
    allocation_check() {
        in.provide(log);
        log.on_line.subscribe(lines, [this](log_level level, std::string_view line) {
            (level == log_level::error ? errors : warnings).emplace_back(line);
        });
    }

    // Frames 1 to `last`, of which `heavy` allocate much, just before the 60th.
    void frames(std::int64_t first, std::int64_t last, int heavy) {
        for (std::int64_t frame = first; frame <= last; ++frame) {
            // The heavy frames include the last one: frames(61, 120, 11) makes 110 to 120 heavy.
            const bool big = frame > last - heavy;
            // This is a running total kept across calls, because the check is handed the total and
            // reports its growth from frame to frame.
            allocated += big ? 6000 : 100;
            check.check_frame(frame, allocated);
        }
    }

    world in;
    log_stream log;
    trackable lines;
    std::vector<std::string> warnings, errors;
    QuickGCCheck& check = in.create("check").add<QuickGCCheck>();
    std::int64_t allocated = 0;
};

TEST_F(allocation_check, complains_only_on_the_sixtieth_frame_of_more_than_ten_heavy_ones) {
    frames(1, 60, 10);
    EXPECT_TRUE(errors.empty());
    frames(61, 120, 11);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "⚠️ GC PROBLEM: 11/60 frames had high allocation!");
    // The list covers the first sixty frames too, so frame 60, though heavy, gave no warning.
    EXPECT_THAT(warnings, testing::ElementsAre("Frame 120: High GC Alloc: 6000 bytes"));
    // The count starts again after each sixtieth frame.
    frames(121, 180, 0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(allocation_count, counts_what_new_asks_for) {
    const std::int64_t before = bytes_allocated();
    auto kept = std::make_unique<std::array<char, 10000>>();
    // Growth is read before any expectation runs, so that allocations made by the test library do
    // not count. The upper bound leaves room for small extras but would catch counting the request
    // twice.
    const std::int64_t growth = bytes_allocated() - before;
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps new for itself";
#endif
    EXPECT_GE(growth, 10000);
    EXPECT_LT(growth, 11000);
}

TEST(number_text, groups_the_first_digit_run_wherever_it_stands) {
    struct example {
        std::string in, out;
    };
    // Every occurrence of the first digit run changes with it, while a different later run such as
    // 3456 stays as it was. A run too large for a 32-bit integer is left alone.
    for (const auto& [in, out] : std::vector<example>{{"1250000 و 1250000", "1,250,000 و 1,250,000"},
                                                      {"قیمت 999", "قیمت 999"},
                                                      {"12 و 3456", "12 و 3456"},
                                                      {"بی عدد", "بی عدد"},
                                                      {"99999999999 تومان", "99999999999 تومان"},
                                                      {"a1000b", "a1,000b"}})
        EXPECT_EQ(FormatNumbersInText(in), out) << in;
    EXPECT_EQ(FormatNumberPersian(1234567), "۱,۲۳۴,۵۶۷");
    // Digits are swapped one by one, so a leading zero survives.
    EXPECT_EQ(ConvertToPersianDigits("x09"), "x۰۹");
}

} // namespace
} // namespace vx
