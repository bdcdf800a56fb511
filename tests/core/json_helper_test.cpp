/*
 * Checks that a text holding one JSON list becomes its records in order, and that any other text
 * throws.
 */
#include "core/json_helper.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(json_list, reads_each_record_in_order_and_refuses_what_is_not_one_list) {
    EXPECT_TRUE(myJsonHelper::FromJson("[]").empty());
    const auto rows = myJsonHelper::FromJson(R"([{"uid": "a", "server_port": "1"}, {"uid": "b"}])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["uid"].text(), "a");
    EXPECT_EQ(rows[0]["server_port"].text(), "1");
    EXPECT_EQ(rows[1]["uid"].text(), "b");
    // The last text opens and closes with square brackets but is not one list, so checking both
    // ends is not enough.
    for (const auto* text : {R"({"error": "no servers"})", "", "[1", "[1]}, {\"a\": [2]"})
        EXPECT_THROW(myJsonHelper::FromJson(text), json_list_error) << text;
}

} // namespace
} // namespace vx
