/*
 * Checks how a player's registry keeps track of objects as they come and go. Objects enter it when
 * they are created and leave when they are destroyed, which takes effect once the world has
 * settled. Lookups by id, the check for neighbours and the list of detectors all have to cope with
 * objects that have gone.
 */
#include "core/messages.h"
#include "core/objects/construct.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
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
    // Destroying only takes full effect when the world settles, so the lookup comes after it.
    copy.world.settle();
    EXPECT_EQ(copy.find(base), nullptr);
    EXPECT_EQ(copy.player->all_objs.all().back(), &nameless);
}

TEST(registry, a_building_knows_when_another_of_its_owners_stands_in_it) {
    test_battle game;
    const auto near = [&](const std::string& id) { return game[0].find(id)->myconstruct->chk_obj_near(); };
    const auto base = game.put(0, "ir_base_item", game.near_flag(0));
    EXPECT_FALSE(near(base));
    // Ships, enemies and what stands apart do not count; a tank inside does.
    game.put(0, "ir_c14", game.near_flag(0));
    game.put(1, "ir_base_item", game.near_flag(0));
    // This one has the right owner and kind but stands 40 away, too far to count.
    game.put(0, "ir_base_item", game.near_flag(0, 40));
    EXPECT_FALSE(near(base));
    game.put(0, "ir_t_karar", game.near_flag(0, 1));
    EXPECT_TRUE(near(base));
}

// Counts the death messages that reach its object, which shows whether a shoot-down found it.
struct shot_down final : component, receiver<msg::dead_action> {
    void receive(const msg::dead_action&) override { ++times; }
    int times = 0;
};

TEST(registry, keeps_the_detectors_that_are_still_there_and_a_shoot_down_finds_them_first) {
    test_battle game;
    auto& copy = game[0];
    std::vector<strct_obj_base*> made;
    for (const char* id : {"d1", "d2", "d3", "d4"}) {
        auto& each = copy.world.create(id);
        each.add<shot_down>();
        made.push_back(&each.add<strct_obj_base>(
            *copy.player, uniq_id{id, game.netid(0), "team0", unit_type::airplane}, nullptr));
    }
    pl_controller& player = *copy.player;
    for (int i = 0; i < 3; ++i)
        player.add_detector(*made[std::size_t(i)]);
    made[1]->self().destroy();
    copy.world.settle();
    // d2 has gone by now, so adding d4 must leave d1, d3 and d4, in the order they were added.
    player.add_detector(*made[3]);
    std::vector<std::string> kept;
    for (const auto& each : player.all_detector)
        kept.push_back(each->uid.id);
    EXPECT_EQ(kept, (std::vector<std::string>{"d1", "d3", "d4"}));

    player.explode_airplane({"d3", game.netid(0)});
    // Shooting down an aircraft that no longer exists must do no harm, and d3 must have heard of
    // its death just once.
    player.explode_airplane({"d2", game.netid(0)});
    EXPECT_EQ(made[2]->self().get<shot_down>()->times, 1);
}

} // namespace
} // namespace vx
