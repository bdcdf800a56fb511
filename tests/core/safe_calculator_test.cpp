/*
 * Checks a store of settings that keeps its values scrambled and tied to one device. Values are
 * written through one store and often read through a second one over the same preferences, which
 * stands for a restart. Whatever the reason a value can't be read as asked, the caller gets the
 * default passed in and no error.
 */
#include "core/safe_calculator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/device/preference_store.h"

namespace vx {
namespace {

struct settings_store : testing::Test {
    // Declared before the store, which works on it.
    memory_preferences disk;
    safeCalculator store{disk, "device-1"};
};

TEST_F(settings_store, values_survive_a_restart_but_not_a_change_of_device) {
    const std::string name = "سردار 🚀";
    store.set_chksum("xp", 1500);
    store.set_chksum("limit", 100000.f);
    store.set_chksum("version", 7.4f);
    store.set_chksum("name", name);
    store.set_chksum("clan", "");
    store.set_chksum("music", false);

    const safeCalculator restarted(disk, "device-1");
    EXPECT_EQ(restarted.GetFloat("xp", 0), 1500);
    EXPECT_EQ(restarted.GetInt("limit", 0), 100000);
    EXPECT_EQ(restarted.GetFloat("version", 0), 7.4f);
    // A number with a fraction is not cut down to 7 for a whole read; it gives the default.
    EXPECT_EQ(restarted.GetInt("version", -1), -1);
    EXPECT_EQ(restarted.GetString("name", ""), name);
    EXPECT_EQ(restarted.GetString("clan", "none"), "");
    EXPECT_FALSE(restarted.getall("music", true));
    EXPECT_EQ(safeCalculator(disk, "device-2").GetString("name", "none"), "none");
    // Another device does not even find the key, so an entry is bound to its device by key as well
    // as by value.
    EXPECT_FALSE(safeCalculator(disk, "device-2").HasKey("xp"));
}

TEST_F(settings_store, text_of_the_wrong_form_gives_the_default) {
    // 9 is the default, so it marks a refused read. Spaces, one sign and thousands commas are
    // accepted. 4294967296 is too large for an int but fine as a float, and "1" does not count as
    // true.
    const struct {
        const char* text;
        int whole;
        float number;
        bool flag;
    } cases[] = {{" +12 ", 12, 12, false}, {"-3", -3, -3, false}, {"1,250.5", 9, 1250.5f, false},
                 {"1e3", 9, 1000, false},  {"+-1", 9, 9, false},  {"4294967296", 9, 4294967296.f, false},
                 {" TRUE ", 9, 9, true},   {"1", 1, 1, false},    {"nan", 9, 9, false},
                 {"", 9, 9, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        store.set_chksum("key", each.text);
        EXPECT_EQ(store.GetInt("key", 9), each.whole);
        EXPECT_EQ(store.GetFloat("key", 9), each.number);
        EXPECT_EQ(store.GetBool("key", false), each.flag);
    }
}

TEST_F(settings_store, a_damaged_or_copied_entry_exists_but_gives_the_default) {
    store.set_chksum("aa", 1);
    store.set_chksum("bb", 2);
    auto& first = disk.entries.begin()->second;
    // One entry now holds the other's text and the other holds rubbish. Both keys are still
    // present, but a value copied under another key must not be readable there.
    disk.entries.rbegin()->second = first;
    first = "not base64!";

    const safeCalculator restarted(disk, "device-1");
    for (const auto* key : {"aa", "bb"}) {
        EXPECT_TRUE(restarted.HasKey(key));
        EXPECT_EQ(restarted.GetInt(key, -1), -1);
    }
}

// An entry under the empty key is written and found, but no read ever looks at it.
TEST_F(settings_store, the_empty_key_is_stored_but_never_read) {
    store.set_chksum("", 3);
    EXPECT_TRUE(store.HasKey(""));
    EXPECT_EQ(store.GetInt("", 5), 5);
    EXPECT_EQ(store.GetString("", "none"), "none");
}

TEST_F(settings_store, card_periods_come_from_the_numbered_keys) {
    struct card {
        bool canuse = false;
        float period_time = 3;
    };
    // Of these keys only 0 and 2 fit the three cards: 3 is past the end, and 1x is not a number.
    // Card 1 has no key, so its period becomes 0 and does not stay at 3.
    store.set_chksum("ir_gfactory_timecard0", 40);
    store.set_chksum("ir_gfactory_timecard2", 12);
    store.set_chksum("ir_gfactory_timecard3", 99);
    store.set_chksum("ir_gfactory_timecard1x", 99);
    std::vector<card> cards(3);
    EXPECT_EQ(&store.set_card_time(cards, "ir_gfactory"), &cards);
    EXPECT_EQ(cards[0].period_time, 40);
    EXPECT_EQ(cards[1].period_time, 0);
    EXPECT_EQ(cards[2].period_time, 12);
    EXPECT_FALSE(cards[2].canuse);
    std::vector<card> none;
    EXPECT_TRUE(store.set_card_time(none, "ir_gfactory").empty());
}

TEST_F(settings_store, a_typed_read_of_another_type_gives_the_default) {
    store.set_chksum("version", 7.5f);
    // The type of the default chooses how to read: 2.0 is a double, which does not match the
    // stored float, while a string gets the number as text.
    EXPECT_EQ(store.getall("version", 2.0), 2.0);
    EXPECT_EQ(store.getall("version", 0.f), 7.5f);
    EXPECT_EQ(store.getall("version", std::string("x")), "7.5");
}

TEST_F(settings_store, scrambles_sixteen_bit_units) {
    // U+0633 ^ 'a' is U+0652, and 'x' ^ 'b' is 0x1a.
    EXPECT_EQ(safeCalculator::Encrypt("سx", "ab"), "2ZIa");
    // The rocket takes two sixteen-bit units, which are scrambled one by one and must join up
    // again afterwards.
    EXPECT_EQ(safeCalculator::Decrypt(safeCalculator::Encrypt("🚀 a", "کلید"), "کلید"), "🚀 a");
}

} // namespace
} // namespace vx
