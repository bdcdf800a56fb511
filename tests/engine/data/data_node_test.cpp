/*
 * Parses small TOML texts and checks how nodes keep their order, inherit from templates and report
 * errors. Reading a field also marks it as read, which is what reject_unread() goes by.
 */
#include <gmock/gmock.h>

#include "engine/data/data_node.h"

namespace vx {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Several entries are wrong on purpose: "loop" inherits from itself, "helth" is a field nobody
// reads and "tonk" names no template. Parsing accepts them all; they fail only when inherited or
// checked.
const char* const sample = R"(
[like.vehicle]
stats = { speed = 3, health = 100 }
[like.tank]
like = "vehicle"
stats = { health = 400 }
[like.loop]
like = "loop"

[unit.zulu]
like = "tank"
stats = { speed = 4.5, helth = 1 }
[unit.alpha]
like = "tonk"
)";

TEST(data_node, keeps_the_files_order_and_inherits_field_by_field) {
    const auto file = data_node::parse(sample, "sample.toml");
    const auto units = file["unit"].items();
    EXPECT_EQ(units[0].key(), "zulu");
    // The chain runs zulu, tank, vehicle, and the nearest value wins: health is the tank's 400,
    // not the vehicle's 100.
    const auto stats = units[0].inherit(file["like"])["stats"];
    EXPECT_EQ(stats["speed"].number(), 4.5f);
    EXPECT_EQ(stats["health"].integer(), 400);
    // Going through a missing node is no error by itself; the fallback answers at the end.
    EXPECT_EQ(stats["armour"]["front"].number(7), 7);
}

TEST(data_node, every_error_names_the_file_and_the_entry) {
    const auto file = data_node::parse(sample, "sample.toml");
    const auto zulu = file["unit"]["zulu"].inherit(file["like"]);
    // These reads leave "helth" as the only unread field for the first case. The marks outlast the
    // temporary nodes.
    zulu["stats"]["speed"].number();
    zulu["stats"]["health"].number();

    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { zulu.reject_unread(); }, "sample.toml: unit.zulu.stats.helth: unknown field"},
        {[&] { zulu["name"].text(); }, "unit.zulu.name: is missing"},
        {[&] { zulu["stats"]["speed"].integer(0); }, "speed: must be a whole number"},
        {[&] { file["unit"]["alpha"].inherit(file["like"]); }, "unit.alpha.like: there is no template"},
        {[&] { file["like"]["loop"].inherit(file["like"]); }, "circle"},
        {[&] { data_node::parse("\nx = ", "bad.toml"); }, "bad.toml: line 2"},
    };
    for (const auto& [action, message] : cases)
        EXPECT_THAT(action, ThrowsMessage<content_error>(HasSubstr(message)));
}

} // namespace
} // namespace vx
