#include <gmock/gmock.h>

#include <fmt/format.h>

#include "core/content/catalogue.h"
#include "core/content/strct_all_obj.h"
#include "engine/data/data_node.h"

namespace vx {
namespace {

std::string shown(const setting_value& value) {
    return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

std::string shown(const data_node& fixed) {
    if (fixed.is_flag())
        return fixed.flag() ? "true" : "false";
    return fixed.is_text() ? fixed.text() : fmt::format("{}", fixed.number());
}

// A number of the table matches a float or an int field; a flag or a text only its own kind.
bool holds(const setting_value& ours, const data_node& fixed) {
    if (fixed.is_flag())
        return std::holds_alternative<bool>(ours) && std::get<bool>(ours) == fixed.flag();
    if (fixed.is_text())
        return std::holds_alternative<std::string>(ours) && std::get<std::string>(ours) == fixed.text();
    if (const auto* number = std::get_if<float>(&ours))
        return *number == fixed.number();
    if (const auto* number = std::get_if<int>(&ours))
        return fixed.is_integer() && *number == fixed.integer();
    return false;
}

// Balance moves the other numbers; these are the game's, and a change to one must be a change to the table.
TEST(fixed_defaults, hold_in_the_settings_record) {
    const catalogue content;
    const strct_all_obj record{content};
    const auto table = data_node::load(FIXED_DEFAULTS_FILE);
    std::vector<std::string> moved;
    int checked = 0;
    for (const auto& fixed : table.items()) {
        ++checked;
        const auto* ours = record.find(fixed.key());
        if (!ours)
            moved.push_back(fixed.key() + ": missing");
        else if (!holds(*ours, fixed))
            moved.push_back(fmt::format("{}: ours {}, fixed {}", fixed.key(), shown(*ours), shown(fixed)));
    }
    EXPECT_THAT(moved, testing::IsEmpty());
    EXPECT_EQ(checked, 2139);
}

} // namespace
} // namespace vx
