/*
 * Checks that a help text fills its listed placeholders from the store, as numbers or as
 * yes-and-no words. A missing key counts as 0, and brackets that are not listed stay as they are.
 */
#include "battleui/tutorial/help_ctrl.h"

#include <gtest/gtest.h>

#include "core/safe_calculator.h"
#include "engine/device/preference_store.h"

namespace vx {
namespace {

TEST(helper_btn, fills_its_placeholders_once) {
    memory_preferences preferences;
    safeCalculator store(preferences, "device");
    store.set_chksum("half", 12.5f);
    store.set_chksum("whole", 1'500'000);
    store.set_chksum("on", 1);

    helper_btn numbers{"[half] half [whole] [missing] [half] [other]", true, {"half", "whole", "missing"}};
    EXPECT_EQ(numbers.show_helper(store), "12.5 half 1500000 0 12.5 [other]");
    // The first call replaced the placeholders in the text itself, so a later change in the store
    // no longer shows.
    store.set_chksum("half", 3);
    EXPECT_EQ(numbers.show_helper(store), "12.5 half 1500000 0 12.5 [other]");

    helper_btn words{"[on]|[missing]", false, {"on", "missing"}};
    EXPECT_EQ(words.show_helper(store), " دارد | ندارد ");
}

} // namespace
} // namespace vx
