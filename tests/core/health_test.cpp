/*
 * Stages short matches in which every player has a copy of the world, and checks how health, loss,
 * bounty and fog behave on each. An object put down for one player appears on all copies, and a
 * test then acts on one copy and lets time run so that word can reach the others. Health may
 * differ between copies, but a loss is settled by the owner's copy, which passes it on to the
 * rest. Scores and money follow from that loss, so they are read after the run. The fog tests work
 * the same way, comparing what the owner, an enemy and a replay can see.
 */
#include "core/damage_records.h"
#include "core/objects/chkcollide.h"
#include "core/objects/hidden.h"
#include "core/player/money_ai.h"
#include "engine/graphics/environment.h"
#include "support/battle.h"

namespace vx {
namespace {

// The base has 1000 health, so a hit of 1000 is just enough. It lands first on device 1, where it
// settles nothing, and then on device 0, the owner's, which removes the base everywhere. The team
// score of 9000 shows 1000 taken off once, although both copies took the hit.
TEST(health, a_destroyed_building_lowers_its_team_and_counts_once_on_every_copy) {
    test_battle game;
    const auto base = game.put(0, "ir_base_item", game.near_flag(0));
    game.get<health>(base).act_damage(5000, game.netid(0));
    EXPECT_EQ(game.get<health>(base).current_health, 1000) << "nobody damages his own";

    game.get<health>(base, 1).act_damage(1000, game.netid(1));
    game.run_for(1s);
    EXPECT_NE(game[0].find(base), nullptr) << "only the owner's copy tells the others of a loss";
    game.get<health>(base).act_damage(1000, game.netid(1));
    game.run_for(1s);
    for (const auto& copy : game.devices) {
        EXPECT_EQ(copy->find(base), nullptr);
        EXPECT_EQ(copy->player->scores.health(0).value, 9000);
        // The loss goes into two counters, one for the player who owned the building and one for
        // the player who destroyed it. Both must read 1 on every copy.
        EXPECT_EQ(copy->match.room.players[0].ownerbuilding_xplode, 1);
        EXPECT_EQ(copy->match.room.players[1].building_xplode, 1);
    }
}

// A copy can count more hits than the owner's did: its own fight went otherwise. If it then dropped the
// object while the owner's copy kept it, the copies would disagree for the rest of the match.
TEST(health, another_players_object_spent_on_one_copy_lives_on_both_until_its_owner_reports) {
    for (const char* kind : {"ir_base_item", "us_abram"}) {
        test_battle game;
        const auto alive_on = [&](const std::string& id, int device) {
            return game[device].find(id) && game[device].find(id)->alive();
        };
        // With a building left to each, the match goes on.
        game.put(0, "ir_production_item", game.near_flag(0, 0, 30));
        game.put(1, "us_production_item", game.near_flag(1));
        const auto id = game.put(0, kind, game.near_flag(0));
        game.get<health>(id, 1).act_damage(5000, game.netid(1));
        // A second hit on a copy that is already spent must change nothing: the object stays, and
        // no further loss is counted.
        game.get<health>(id, 1).act_damage(5000, game.netid(1));
        game.run_for(1s);
        EXPECT_TRUE(alive_on(id, 0) && alive_on(id, 1)) << kind;
        // And a target there as on the owner's copy, or the weapons here would turn elsewhere.
        const strct_detect_unit sees_all{.detect_gunit = true, .detect_building = true};
        EXPECT_TRUE(chkcollide::chk_ability_can_shoot(sees_all, *game[1].find(id))) << kind;

        // The same hit on the owner's copy is the report the other copy was waiting for, so both
        // lose the object within the second.
        game.get<health>(id).act_damage(5000, game.netid(1));
        game.run_for(1s);
        EXPECT_FALSE(alive_on(id, 0) || alive_on(id, 1)) << kind;

        // The owner's copy may keep it for good, and the other copies with it: for as long as the owner plays
        // on, it stands there as good as dead, unarmed and past repair. Once the owner has left, nobody will
        // speak for it, and it goes.
        const bool building = std::string(kind) == "ir_base_item";
        const auto kept = game.put(0, kind, game.near_flag(0, -20));
        game.get<health>(kept, 1).act_damage(5000, game.netid(1));
        // Two minutes without a report from the owner must not make device 1 give up the object by
        // itself.
        game.run_for(120s);
        EXPECT_TRUE(alive_on(kept, 0) && alive_on(kept, 1)) << kind;
        EXPECT_TRUE(game.get<health>(kept, 1).spent_here()) << kind;
        EXPECT_FALSE(game.get<health>(kept).spent_here()) << kind;
        // Healing must not lift a spent copy back to 1 or more, or it would fight again here while
        // its loss is still undecided.
        game.get<health>(kept, 1).recive_health(50);
        EXPECT_LT(game.get<health>(kept, 1).current_health, 1) << kind;
        // The flag is set on device 1 alone, so only that copy considers the owner gone.
        game[1].match.room.players[0].leftroom = true;
        game.run_for(2s);
        EXPECT_FALSE(alive_on(kept, 1)) << kind;
        // For the building the count is 2: the first one, reported by its owner, and the kept one,
        // settled here after the owner left. The tank adds nothing to a count of buildings, so it
        // stays 0.
        EXPECT_EQ(game[1].match.room.players[1].building_xplode, building ? 2 : 0);

        // Nobody speaks for a player who has left, so each copy decides for itself.
        const auto abandoned = game.put(0, kind, game.near_flag(0, 20));
        // The owner is still marked as gone on device 1, so the hit removes the object at once,
        // with no run in between. Device 0 took no hit and keeps it.
        game.get<health>(abandoned, 1).act_damage(5000, game.netid(1));
        EXPECT_FALSE(alive_on(abandoned, 1)) << kind;
        EXPECT_TRUE(alive_on(abandoned, 0)) << kind;
    }
}

// The tank and its target stand 25 apart, close enough to fight without orders. The hit on device
// 1 spends the tank there only, so after 15 seconds the target has lost health on device 0 and
// none on device 1. This also shows that damage short of a loss is not carried from one copy to
// another.
TEST(health, a_unit_spent_on_another_copy_holds_fire_there_while_it_fights_on_at_home) {
    test_battle game;
    game.put(0, "ir_production_item", game.near_flag(0, 0, 30));
    game.put(1, "us_production_item", game.near_flag(1));
    const auto tank = game.put(0, "us_abram", game.near_flag(0));
    const auto target = game.put(1, "us_abram", game.near_flag(0, 0, 25));
    const auto lost_on = [&](int device) {
        const health& state = game.get<health>(target, device);
        return state.max_health - state.current_health;
    };
    game.get<health>(tank, 1).act_damage(100000, game.netid(1));
    game.run_for(15s);
    EXPECT_GT(lost_on(0), 0);
    EXPECT_EQ(lost_on(1), 0) << "a unit spent here shoots nobody here";
}

// A repair tick may pass the maximum; the next one puts the health back and ends the repair.
TEST(health, repair_passes_the_maximum_for_a_tick_and_healing_spares_the_dead) {
    test_battle game;
    auto& base = game.get<health>(game.put(0, "ir_base_item", game.near_flag(0)));
    // 1000 less 2.5 is 997.5, and the first repair tick adds 2, which gives 999.5.
    base.act_damage(2.5f, game.netid(1));
    base.start_tractor_increase_health(true);
    game.run_for(1s);
    EXPECT_EQ(base.current_health, 999.5f);
    // A refreshed extra healing counts from the next tick.
    game[0].settings.set_chksum("ru_additional_health", 50.f, false);
    game.run_for(1s);
    // With the setting at 50 the tick adds 1.5 instead of 2, so 999.5 becomes 1001. That is past
    // the maximum of 1000, yet the repair is still on, because only the next tick notices.
    EXPECT_EQ(base.current_health, 1001);
    EXPECT_TRUE(base.repairing());
    base.add_percent_max_health(0.25f);
    // A quarter of the plain maximum, 250, goes onto both the maximum and the health: 1001 becomes
    // 1251 and the limit 1250. The next tick then cuts the health to 1250 and stops the repair.
    EXPECT_EQ(base.current_health, 1251) << "the bonus adds to the health where it stood";
    game.run_for(1s);
    EXPECT_EQ(base.current_health, 1250);
    EXPECT_FALSE(base.repairing());

    // No time runs after the death, so the reference still holds while each way of healing is
    // tried on the dead building.
    base.act_dead(game.netid(1));
    base.recive_health(50);
    base.start_increase_health_by_increaser(50);
    base.add_percent_max_health(0.25f);
    EXPECT_EQ(base.current_health, 0);
}

TEST(health, shields_bonuses_and_bookings_last_as_long_as_they_should) {
    test_battle game;
    auto& base = game.get<health>(game.put(0, "ir_base_item", game.near_flag(0)));
    // The shield lasts ten seconds. The hit at 9.9 seconds is lost, and the one at 10.1 seconds
    // takes 200.
    base.start_super_shield();
    game.run_for(9.9s);
    base.act_damage(200, game.netid(1));
    game.run_for(0.2s);
    base.act_damage(200, game.netid(1));
    base.add_percent_max_health(0.25f);
    base.add_percent_max_health(0.25f);
    // 800 is left after the one hit that counted, and the first bonus adds 250. The second bonus
    // must add nothing, or this would be 1300.
    EXPECT_EQ(base.current_health, 1050);
    base.cyber_attack();
    // The attack leaves half of the raised maximum, 1250 / 2 = 625, and not half of the current
    // 1050.
    EXPECT_EQ(base.current_health, 625);

    // The booked 700 is more than the 625 left, so further shots would be wasted. The booking
    // lapses within two seconds, and the building is a target again.
    base.start_tmpdmg_remover(700);
    EXPECT_FALSE(base.worth_a_shot());
    game.run_for(2s);
    EXPECT_TRUE(base.worth_a_shot());
}

// Whether the factor is ten or zero, the score must drop by the ordinary 1000, to 9000. The factor
// must not leak into what the team loses.
TEST(health, a_closed_battery_costs_its_team_only_its_plain_maximum) {
    for (const float factor : {10.f, 0.f}) {
        test_battle game;
        auto& battery = game.get<health>(game.put(0, "ir_base_item", game.near_flag(0)));
        battery.set_safe_mode(factor);
        battery.act_damage(1e6f, game.netid(1));
        game.run_for(1s);
        EXPECT_EQ(game[0].player->scores.health(0).value, 9000);
    }
}

TEST(health, the_bounty_is_paid_for_enemy_buildings_only) {
    test_battle game({.seats = {{"tr"}, {"ir"}, {"us"}, {"us"}}, .offline = true});
    // The ability is what earns the bounty. Seat 1 is on the same side, so destroying its building
    // pays nothing, while the enemy building of seat 2 pays 500.
    game[0].find(game.put(0, "tr_information_item", game.near_flag(0)))->abilities = {ability::save_money};
    game.get<health>(game.put(1, "ir_base_item", game.near_flag(1))).act_dead(game.netid(0));
    EXPECT_EQ(game[0].money(), 10000);
    game.get<health>(game.put(2, "us_base_item", game.near_flag(2))).act_dead(game.netid(0));
    EXPECT_EQ(game[0].money(), 10500);

    // A computer player's card earns it nothing.
    game[0].find(game.put(1, "tr_information_item", game.near_flag(1)))->abilities = {ability::save_money};
    wallet& computer = game[0].world.create("computer").add<money_ai>(game.netid(1)).money;
    const int before = computer.get_safe_money();
    game.get<health>(game.put(2, "us_base_item", game.near_flag(2, 0, 20))).act_dead(game.netid(1));
    EXPECT_EQ(computer.get_safe_money(), before);
    EXPECT_EQ(game[0].money(), 10500);
}

TEST(fog, an_enemy_building_stays_hidden_until_revealed_and_protection_hides_it_again) {
    test_battle game;
    const auto base = game.put(1, "us_base_item", game.near_flag(1));
    auto &seen = game.get<hidden>(base, 0), &own = game.get<hidden>(base, 1);
    EXPECT_FALSE(seen.visible());
    // A reveal does not run out: the building is still visible at 11 seconds, after the ten that
    // were asked for.
    seen.show_obj(10s);
    game.run_for(11s);
    EXPECT_TRUE(seen.visible());

    seen.protected_obj(30s);
    own.protected_obj(30s);
    // A reveal during the protection is lost and not kept for later: the building is still hidden
    // once the 30 seconds are over. The owner sees it throughout, and a new reveal works again.
    seen.show_obj(10s);
    game.run_for(31s);
    EXPECT_FALSE(seen.visible());
    EXPECT_TRUE(own.visible());
    seen.show_obj(10s);
    EXPECT_TRUE(seen.visible());
}

// A model without a child of that name counts as having no bar shown.
bool bar_shown(const hidden& of) {
    for (const object* each : of.model().children())
        if (each->name == "bars")
            return each->active_self();
    return false;
}

TEST(fog, a_replay_shows_every_object_with_its_bar_and_protections_hide_the_other_side) {
    // The lambda captures this by reference and runs while the game is set up, so it has to be
    // declared first.
    graphics_options drawn;
    test_battle game({.with_replay = true, .equip = [&](vx::world& in) { in.provide(drawn); }});
    const auto theirs = game.put(1, "us_base_item", game.near_flag(1));
    const auto ours = game.put(0, "ir_base_item", game.near_flag(0));
    // Device 2 is the replay's copy, which comes after those of the two players.
    auto &far = game.get<hidden>(theirs, 2), &near = game.get<hidden>(ours, 2);
    EXPECT_TRUE(far.visible());
    EXPECT_TRUE(bar_shown(far));
    EXPECT_FALSE(bar_shown(game.get<hidden>(theirs, 0))) << "a player's copy keeps it in the fog";

    far.protected_obj(30s);
    near.protected_obj(30s);
    EXPECT_FALSE(far.visible()) << "the replay takes the first player's side";
    EXPECT_TRUE(near.visible());
}

} // namespace
} // namespace vx
