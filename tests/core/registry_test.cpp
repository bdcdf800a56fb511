#include "core/objects/strct_obj_base.h"
#include "support/battle.h"

namespace vx {
namespace {

TEST(registry, finds_an_object_by_its_id_and_nothing_by_an_empty_one) {
    test_battle game;
    auto& copy = game[0];
    const auto base = game.put(0, "ir_base_item", game.near_flag(0));
    // What weapons fire has no id.
    auto& nameless = copy.world.create("shell").add<strct_obj_base>(
        *copy.player, uniq_id{.owner = game.netid(0), .teamtag = "team0", .mytype = unit_type::missile},
        nullptr);

    EXPECT_EQ(copy.find(""), nullptr);
    EXPECT_EQ(copy.player->all_objs.all().back(), &nameless);
    ASSERT_NE(copy.find(base), nullptr);
    EXPECT_EQ(copy.find(base)->uid.id, base);
    EXPECT_EQ(copy.find(base + " "), nullptr);

    copy.find(base)->self().destroy();
    copy.world.settle();
    EXPECT_EQ(copy.find(base), nullptr);
    EXPECT_EQ(copy.player->all_objs.all().back(), &nameless);
}

} // namespace
} // namespace vx
