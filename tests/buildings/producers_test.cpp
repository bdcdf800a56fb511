/*
 * Checks the buildings that make units: ground factories, navy yards and, for one stray card, the
 * headquarters. Most tests put a producer down, order through a card, run the match past the
 * production time and look at the newest object, often on the opponent's device to see that both
 * copies agree. Others call the creating action or hand over a command directly, which skips the
 * checks of a card and has to be repeated on each copy that should know of it. The helpers read a
 * device's object list, in which new objects come last.
 */
#include <gtest/gtest.h>

#include "buildings/gfactory/gfactory_item.h"
#include "buildings/navy/navy_item.h"
#include "core/map/battle_map.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/skin_mngr.h"
#include "engine/graphics/model_view.h"
#include "support/battle.h"
#include "units/ground/gunit_movement.h"
#include "units/naval/navy_movement.h"

namespace vx {
namespace {

// Takes the end of the list, so call it right after the unit has appeared and before anything else
// is made. The list must not be empty.
strct_obj_base& newest(test_battle& game, int device = 0) {
    return *game[device].player->all_objs.all().back();
}

// Counts the objects of both players as this device knows them: device 1 has 3 once player 0 has a
// headquarters, a yard and a tanker.
std::size_t objects(test_battle& game, int device = 0) {
    return game[device].player->all_objs.all().size();
}

// The first dock of the first starting place, which suits yards of slot 0.
pose dock(test_battle& game) {
    return game[0].player->map.definition().starts[0].docks[0];
}

TEST(ground_factory, rolls_one_tank_out_of_its_door_for_two_cards_and_cools_all_cards) {
    test_battle game("us", "ir");
    const auto factory = game.put(0, "us_gfactory_item", game.near_flag(0));
    auto& building = game.get<gfactory_item>(factory);
    game.use_card(factory, 1);
    game.use_card(factory, 1);
    // Just short of the moment the tank appears: the factory is still the only object, though the
    // money has gone and the whole row is grey.
    game.run_for(2.9s);
    EXPECT_EQ(game[0].money(), 9000);
    EXPECT_EQ(objects(game), 1u);
    for (const auto& face : building.card_row())
        EXPECT_TRUE(face.choosed);

    game.run_for(3s);
    ASSERT_EQ(objects(game), 2u);
    ASSERT_EQ(objects(game, 1), 2u);
    strct_obj_base& tank = newest(game);
    EXPECT_EQ(tank.item->id, "us_abram");
    EXPECT_EQ(tank.uid.id, newest(game, 1).uid.id);
    // The tank exists on the enemy's device too, but is kept out of sight there.
    EXPECT_FALSE(newest(game, 1).myhide->visible());
    const vec3 inside = tank.position();
    // A distance of 0 means that the point lies inside the factory's box, so the tank starts
    // indoors.
    EXPECT_EQ(building.entry().mybox->distance(inside), 0);

    game.run_for(4s);
    // About 10 s after the order the factory is still busy, and the tank has kept its x, having
    // moved straight out if at all.
    EXPECT_FALSE(building.can_use);
    EXPECT_NEAR(tank.position().x, inside.x, 0.1f);
    game.run_for(3s);
    EXPECT_FALSE(building.card_row()[0].choosed);
    EXPECT_TRUE(tank.get<gunit_movement>()->hasArrived);
}

TEST(ground_factory, a_locked_card_never_cools_and_an_unlocked_one_cools_with_the_rest) {
    test_battle game("us", "ir");
    const auto factory = game.put(0, "us_gfactory_item", game.near_flag(0));
    auto& building = game.get<gfactory_item>(factory);
    ASSERT_TRUE(game.use_card(factory, 0));
    game.run_for(1s);
    // Card 4 is open and cools along with the card that was used. Card 5 is locked, so its flag
    // and its timer stay untouched.
    EXPECT_FALSE(building.allcard[4].canuse);
    EXPECT_TRUE(building.allcard[5].canuse);
    EXPECT_EQ(building.allcard[5].remain_time, 0);
    EXPECT_EQ(building.card_row()[5].txt_cost, "قفل است");

    // Outlasts the cool-down of the first order, without which the second one would be refused.
    game.run_for(12s);
    game[0].settings.set_chksum("us_thaad", 1, false);
    ASSERT_TRUE(game.use_card(factory, 0));
    game.run_for(1s);
    EXPECT_FALSE(building.allcard[5].canuse);
    EXPECT_TRUE(building.card_row()[5].choosed);
}

TEST(ground_factory, a_fresh_unit_is_there_for_its_first_order_at_a_replays_pace) {
    test_battle game({.seats = {{"us"}, {"ir"}}, .offline = true});
    // Three seconds of the match pass in each second of running, so waits below are a third of the
    // match time they stand for.
    game[0].world.time_scale = 3;
    // The creating action is called directly to give the unit a known id, by which it is ordered
    // and found afterwards.
    game.get<gfactory_item>(game.put(0, "us_gfactory_item", game.near_flag(0)))
        .action_create_ground_unit(1, "tank");
    // Seven seconds of the match.
    game.run_for(7s / 3.f);
    const vec3 goal = game.near_flag(0, -20, -20).position;
    ASSERT_TRUE(game.use_card("tank", 0, goal));
    // At this pace 30 s of the match, for the drive to the goal.
    game.run_for(10s);
    EXPECT_LT(flat_distance(game[0].find("tank")->position(), goal), 2);
}

// One factory makes all ground units of its faction in turn, so a later one has to find its way
// out while earlier ones stand outside.
TEST(ground_factory, every_unit_of_every_faction_gets_clear_of_the_door) {
    for (const auto& faction : test_content().items.factions()) {
        test_battle game({.seats = {{faction.code}, {"ir"}}, .offline = true});
        const auto factory = game.put(0, faction.building(building_role::gfactory)->id, game.near_flag(0));
        for (const auto* kind : faction.ground) {
            // The kind's id doubles as the unit's own id. That works because each kind is made
            // once in a match.
            game.get<gfactory_item>(factory).action_create_ground_unit(kind->number, kind->id);
            game.run_for(30s);
            const auto& unit = game.get<gunit_movement>(kind->id);
            EXPECT_TRUE(unit.hasArrived) << kind->id;
            // Measured to the factory's box, not to its centre, so large and small factories are
            // held to the same gap.
            EXPECT_GT(game[0].find(factory)->mybox->distance(unit.position()), 1.5f) << kind->id;
        }
    }
}

// Each door movement runs 3 s of game time from its own start: the production opens the door at once and
// closes it 9 s later, so it is open from 3 s to 9 s and shut again at 12 s.
TEST(ground_factory, squeezes_folds_or_lowers_its_door_as_its_faction_does) {
    struct row {
        const char* faction;
        std::vector<const char*> parts;
        // Chooses what the poses below mean: an offset from the resting place when true, otherwise
        // a scale.
        bool slides;
        // The poses at 1.5 s, 3.5 s, 9 s and 12 s after the order. Half way is the mean of shut
        // and open: (1.3 + 0.1) / 2 gives 0.7 for the double door, and (1 + 0.1) / 2 gives 0.55
        // for the squeezed one.
        vec3 half_open, open, gone, shut;
    };
    const vec3 one(1);
    for (const auto& [faction, parts, slides, half_open, open, gone, shut] :
         {row{"nz", {"door"}, false, {1, 0.55f, 1}, {1, 0.1f, 1}, {1, 0, 1}, one},
          row{"tr", {"door_l", "door_r"}, false, {0.7f, 1, 1}, {0.1f, 1, 1}, {0.1f, 1, 1}, {1.3f, 1, 1}},
          row{"eu", {"door"}, true, {0, -1.476f, 0}, {0, -2.952f, 0}, {0, -2.952f, 0}, {}}}) {
        test_battle game({.seats = {{faction}, {"ir"}}, .offline = true});
        const auto factory = game.put(0, std::string(faction) + "_gfactory_item", game.near_flag(0));
        game.run_for(0.1s);
        const model_view& view = *game[0].find(factory)->view;
        const auto door = [&](const char* part) {
            const int index = view.part(part);
            EXPECT_GE(index, 0) << faction << " " << part;
            return slides ? view.part_offset(index) : view.part_scale(index);
        };
        const auto expect_door = [&](vec3 wanted, const char* when) {
            for (const char* part : parts) {
                const vec3 at = door(part);
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_NEAR(at[axis], wanted[axis], 0.02f) << faction << " " << part << " " << when;
            }
        };
        // Read before any order, so the resting pose is known to be the one the door must come
        // back to.
        expect_door(shut, "built");
        game.get<gfactory_item>(factory).action_create_ground_unit(0, "made");
        game.run_for(1.5s);
        expect_door(half_open, "half way");
        game.run_for(2s);
        expect_door(open, "opened");
        // What the renderer draws: the door's foot, 2.9 below the lintel, rises to a tenth of that.
        if (std::string_view(faction) == "nz") {
            std::vector<mat4> drawn(view.model().parts.size());
            view.part_matrices(drawn);
            const int index = view.part("door");
            // The part shrinks towards its pivot, so the lintel stays put and the foot ends 2.9 *
            // 0.1 = 0.29 below it.
            const vec3 lintel = view.model().parts[index].pivot;
            const vec3 foot = drawn[index] * vec4(lintel - vec3(0, 2.9f, 0), 1);
            EXPECT_NEAR(foot.y, lintel.y - 0.29f, 0.01f);
        }
        // Adds up to 9 s, the very start of closing. The squeezed door is at 0 there instead of
        // 0.1, while the others still hold their open pose.
        game.run_for(5.5s);
        expect_door(gone, "closing");
        game.run_for(3s);
        expect_door(shut, "closed");
    }
}

// The settings are written on device 0 alone. A skin that shows on device 1 must therefore have
// come from the owner, whereas a lock is judged by each device for itself.
TEST(producers, locks_follow_the_local_player_and_skins_the_owner) {
    test_battle game("ch", "ir");
    const auto* tank = test_content().items.find("ch_type99");
    const auto* tanker = test_content().items.find("ch_tanker");
    for (const auto* kind : {tank, tanker})
        game[0].settings.set_chksum(skin_key(*kind), 1, false);
    const auto factory = game.put(0, "ch_gfactory_item", game.near_flag(0));
    const auto yard = game.put(0, "ch_navy_item", dock(game));

    EXPECT_EQ(game.get<card_holder>(factory).card_row()[6].txt_cost, "قفل است");
    EXPECT_EQ(game.get<card_holder>(yard).card_row()[2].txt_cost, "قفل است");
    // The same factory seen by the opponent: the lock of the owner's device does not grey the card
    // here.
    EXPECT_FALSE(game.get<card_holder>(factory, 1).card_row()[6].choosed);
    game[0].settings.set_chksum(tank->key_buy, 1, false);

    for (const auto& [maker, kind] : {std::pair{factory, tank}, {yard, tanker}}) {
        ASSERT_TRUE(game.use_card(maker, kind->number));
        game.run_for(4s);
        const model_view& view = *newest(game, 1).view;
        // Skin 1 of the model is the one chosen in the owner's settings. Names are compared, since
        // the view keeps the skin itself and not its number.
        EXPECT_EQ(view.skin.name, view.model().skins.at(1).name) << kind->id;
    }
}

TEST(producers, a_relayed_skin_the_model_lacks_still_dresses_what_the_yard_makes) {
    test_battle game("ch", "ir");
    const auto* tanker = test_content().items.find("ch_tanker");
    // The ship's owner tells the other copies the same, once it is afloat.
    game[0].settings.set_chksum(skin_key(*tanker), 1, false);
    const auto yard = game.put(0, "ch_navy_item", dock(game));
    game.run_for(1s);

    auto& copy = game.get<skin_mngr>(yard, 1);
    std::vector<subitem_nm> chosen(copy.list_sub_item_skin.size(), {0});
    // The place of the tanker in the yard's list of makeable kinds. If the tanker were absent this
    // would equal the size, which the next check catches before it is used as an index.
    const auto group = std::ranges::find(copy.list_sub_item_skin, tanker) - copy.list_sub_item_skin.begin();
    ASSERT_LT(std::size_t(group), chosen.size());
    chosen[group].nm = 1;
    // Given to device 1's copy directly. The yard has no skin 99, but the choice for the tanker in
    // the same message must still be kept.
    copy.recive_data_skin({.uid_base = yard, .skin_nm = 99, .selected_sub_nm = chosen});

    ASSERT_TRUE(game.use_card(yard, tanker->number));
    game.run_for(4s);
    const model_view& view = *newest(game, 1).view;
    EXPECT_EQ(view.skin.name, view.model().skins.at(1).name);
}

TEST(producers, a_number_without_a_unit_is_paid_for_nothing_and_a_taken_id_is_dropped_unpaid) {
    test_battle game("kr", "ir");
    for (const auto& id :
         {game.put(0, "kr_gfactory_item", game.near_flag(0)), game.put(0, "kr_navy_item", dock(game))}) {
        // None of these numbers has a unit behind it, yet each order costs 100.
        for (const int number : {-1, 5, 7, 99})
            game.get<card_holder>(id).recivedata({.created_uid = "new", .nm_card = number, .cost = 100});
        // The id belongs to the building itself and is thus already in use, so nothing is made and
        // nothing is charged.
        game.get<card_holder>(id).recivedata({.created_uid = id, .nm_card = 1, .cost = 100});
    }
    // The headquarters' cards are there to be looked at; one that comes all the same is paid for.
    const auto base = game.put(0, "kr_base_item", game.near_flag(0, 30));
    game.get<card_holder>(base).recivedata({.created_uid = "new", .nm_card = 0, .cost = 100});
    game.run_for(4s);
    // Four numbers at each of two buildings and one card at the headquarters make 9 payments of
    // 100.
    EXPECT_EQ(game[0].money(), 10000 - 9 * 100);
    // Just the factory, the yard and the headquarters.
    EXPECT_EQ(objects(game), 3u);
}

TEST(navy_yard, an_owner_has_one_tanker_which_a_new_yard_adopts) {
    test_battle game;
    game.put(0, "ir_base_item", game.near_flag(0));
    auto yard = game.put(0, "ir_navy_item", dock(game));
    const int price = game.get<card_holder>(yard).card_row()[0].price();
    game.use_card(yard, 0);
    game.use_card(yard, 0);
    game.run_for(1s);
    // The second order was not charged, as the owner already has a tanker.
    EXPECT_EQ(game[0].money(), 10000 - price);
    EXPECT_EQ(objects(game, 1), 3u);
    const auto tanker = newest(game).uid.id;

    // The tanker outlives its yard, which leaves it for the next yard to take over.
    game.get<health>(yard).act_damage(1e5f, game.netid(1));
    game.run_for(1s);
    yard = game.put(0, "ir_navy_item", dock(game));
    // Looked at on device 1, to see that the adoption happens on the opponent's copy too.
    EXPECT_EQ(game.get<navy_movement>(tanker, 1).mybase, &game[1].find(yard)->self());
    // The adopted tanker still counts as the owner's one, so the new yard refuses another until it
    // has been sunk.
    EXPECT_FALSE(game.use_card(yard, 0));
    game.get<health>(tanker).act_damage(1e5f, game.netid(1));
    game.run_for(1s);
    EXPECT_TRUE(game.use_card(yard, 0));
}

TEST(navy_yard, a_new_yard_adopts_every_tanker_that_a_computer_player_made) {
    test_battle game;
    auto yard = game.put(0, "ir_navy_item", dock(game));
    game.run_for(1s);
    std::vector<std::string> tankers;
    for (const char* id : {"ai-1", "ai-2"}) {
        // Made on every copy by hand, because no card carries the order across. This also gets
        // past the limit of one tanker.
        for (auto& copy : game.devices)
            copy->find(yard)->get<navy_item>()->action_create_navy(0, id);
        tankers.push_back(id);
    }
    game.get<health>(yard).act_damage(1e5f, game.netid(1));
    game.run_for(1s);
    yard = game.put(0, "ir_navy_item", dock(game));
    for (const auto& tanker : tankers)
        EXPECT_EQ(game.get<navy_movement>(tanker, 1).mybase, &game[1].find(yard)->self());
}

TEST(navy_yard, a_card_greys_at_its_limit_until_a_ship_sinks_and_new_ships_make_room) {
    test_battle game({.seats = {{"is"}, {"ir"}}, .nm_custome_money = 3});
    const auto yard = game.put(0, "is_navy_item", dock(game));
    int built = 0;
    // Builds until a card is refused. The bound of 10 keeps the loop finite if no limit applies.
    for (; built < 10 && game.use_card(yard, 1); ++built)
        game.run_for(5s);
    ASSERT_EQ(built, 3);
    const auto& all = game[0].player->all_objs.all();
    // Entry 0 is the yard and 1 to 3 are the ships. The index i % 3 + 1 pairs 1 with 2, 2 with 3
    // and 3 with 1, so every pair is compared.
    for (int i = 1; i <= 3; ++i)
        EXPECT_GT(flat_distance(all[i]->position(), all[i % 3 + 1]->position()), 4);

    newest(game).myhealth->act_damage(1e5f, game.netid(1));
    game.run_for(1s);
    EXPECT_TRUE(game.use_card(yard, 1));
}

// A yard's owner orders a ship and loses the yard before the order has come back. The others hear the order
// first and the loss after it; the owner's copy, which saw the loss first, must take it in that order too, or
// the ship stands on the others alone.
TEST(navy_yard, a_ship_ordered_just_before_its_yard_falls_stands_on_every_copy_or_on_none) {
    test_battle game({.seats = {{"is"}, {"ir"}}});
    // Leaves each side with a building once the yard is gone.
    game.put(0, "is_production_item", game.near_flag(0, 0, -30));
    game.put(1, "ir_production_item", game.near_flag(1));
    const auto yard = game.put(0, "is_navy_item", dock(game));
    const std::size_t before = objects(game, 1);
    ASSERT_TRUE(game.use_card(yard, 1));
    // No time runs between the order and this hit, so the yard falls on the owner's copy while the
    // order is still travelling.
    game.get<health>(yard).act_damage(1e6f, game.netid(1));
    game.run_for(8s);
    for (int device : {0, 1})
        EXPECT_EQ(game[device].find(yard), nullptr) << device;
    EXPECT_EQ(objects(game, 0), objects(game, 1));
    // One object lost and one gained leave the count unchanged. Equal counts alone would also hold
    // if no copy had made the ship.
    EXPECT_EQ(objects(game, 1), before) << "the yard gone, and its ship made";
}

} // namespace
} // namespace vx
