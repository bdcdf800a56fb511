/*
 * Checks how weapons choose, reach and hurt their targets, by placing bare bodies in an offline
 * battle and reading the health they lose. Most tests share one pattern: a carrier gets the
 * armament that its catalogue entry plans for it, targets are offered to it by hand or through a
 * scan, game time runs, and the loss, the readiness or the held enemy is compared. Settings are
 * rewritten mid-test to tell values that are read afresh from those fixed at creation. Tests that
 * look at drawn parts, particles or a lone missile build their own world instead of using the
 * shared fixture.
 */
#include <optional>

#include "buildings/card_building.h"
#include "core/myfunc_helper.h"
#include "core/objects/hidden.h"
#include "core/objects/spawn.h"
#include "core/player/money_ai.h"
#include "engine/data/data_node.h"
#include "engine/graphics/environment.h"
#include "engine/graphics/model_view.h"
#include "engine/graphics/particles/particle_system.h"
#include "engine/graphics/shapes.h"
#include "support/battle.h"
#include "units/weapons/armament.h"
#include "units/weapons/canon_mngr.h"
#include "units/weapons/health_increaser.h"
#include "units/weapons/homing_missile.h"
#include "units/weapons/impact.h"
#include "units/weapons/instant_weapon.h"
#include "units/weapons/luncher_mngr.h"
#include "units/weapons/missile_move.h"
#include "units/weapons/shell.h"

namespace vx {
namespace {

// Bare bodies with nothing but their weapons, so that no radar or order interferes.
struct range : testing::Test {
    // Spawns a body that belongs to the player in the given slot and takes that player's netid and
    // team tag. Slots 0 and 1 are on one side and slot 2 is hostile to both, so the slot decides
    // whether a weapon may hurt the body. The running number keeps the ids apart, as in pl2-1 and
    // then pl2-2.
    strct_obj_base& body(int slot, unit_type kind, vec3 at, float health = 1000,
                         const char* model = "us_abram") {
        const auto& owner = player.match.room.players[slot];
        auto& made = spawn_body(
            player, test_content().models.get(model), health,
            {"pl" + std::to_string(slot) + "-" + std::to_string(++bodies), owner.netid, owner.teamtag, kind},
            {at});
        return made;
    }

    // Builds a ground unit of slot 0 with the catalogue item's model and adds only the armament
    // from the item's plan. The carrier has no radar or orders of its own, so it gets no target
    // until a test offers one.
    armament& gun(const char* id, vec3 at = {}) {
        const catalogue_entry& item = *test_content().items.find(id);
        auto& carrier = body(0, unit_type::ground_unit, at, 1000, item.model.c_str());
        return carrier.self().add<armament>(*test_content().plans[item].find<armament>());
    }

    // Scans twice a second, as a unit's radar does.
    void engage(armament& with, seconds time, strct_obj_base* ordered = nullptr) {
        std::vector<contact> found;
        // Each round scans, offers and then runs half a second, so a time of 1 s makes two offers,
        // at 0 and at 0.5 s, and the call returns half a second after the last one.
        for (; time > 0s; time -= 0.5s) {
            scan_for_enemies(with.entry(), 800, found);
            with.offer_contacts(ordered, found);
            game.run_for(0.5s);
        }
    }

    // Damage is measured against the body's own maximum, so an untouched body has lost 0 whatever
    // health it was made with.
    static float lost(const strct_obj_base& target) {
        return target.myhealth->max_health - target.myhealth->current_health;
    }

    int bodies = 0;
    // The order of these members matters: the player is a reference into the battle and the
    // shooter's id reads a netid from it, so the battle has to be declared, and so constructed,
    // before both.
    test_battle game{{.seats = {{"us"}, {"ir"}, {"kr"}, {"nz"}}, .offline = true}};
    pl_controller& player = *game[0].player;
    // The shooter named in blasts, shells and missiles that a test fires without a carrier. It has
    // slot 0's netid and team, so slot 1 counts as its ally.
    const uniq_id me{{}, game.netid(0), "team0"};
};

TEST_F(range, every_weapon_of_the_catalogue_hurts_what_it_detects_at_any_bearing) {
    for (const auto& item : test_content().items.entries()) {
        // Buildings get no rules, which makes the loop over modules below end at once for them.
        const auto* rules =
            item->kind == entry_kind::building ? nullptr : test_content().plans[*item].find<armament>();
        for (std::size_t i = 0; rules && i < rules->modules.size(); ++i) {
            const auto& module = *rules->modules[i];
            // A disabler takes no health, so waiting for a loss would fail; modules of the dron
            // kind are left out as well.
            if (module.kind == weapon_kind::disable || module.kind == weapon_kind::dron)
                continue;
            armament& arms = gun(item->id.c_str());
            arms.keep_only(module.base_key);
            weapon& only = *arms.weapons()[0];
            int kind = 0;
            // Looks for the lowest unit type that the weapon both detects and damages, since a
            // weapon may see a type that it cannot hurt. The index is raised inside the assertion,
            // so types 0 to 6 are tried, and a weapon with no match fails by name instead of
            // looping on.
            while (!myfunc_helper::detects(unit_type(kind), only.str_detect) ||
                   myfunc_helper::find_damage_tmp(unit_type(kind), only.str_damage) <= 0)
                ASSERT_LT(++kind, 7) << module.base_key;

            // The bearing comes from the world's random source, so a weapon has to turn to
            // wherever the target lies. The target stands at 0.8 of the detection range, for
            // example 56 for a range of 70, and types from airplane upwards are raised by 12.
            const vec3 bearing = euler(0, game[0].world.random.range(0.f, 360.f), 0) * axis::forward;
            const float height = kind >= int(unit_type::airplane) ? 12 : 0;
            auto& target = body(2, unit_type(kind),
                                bearing * only.str_detect.detect_range * 0.8f + axis::up * height, 1e5f);
            // A manual launcher needs an order for its later salvos, so all launchers are unlocked
            // before the first offer.
            for (auto* launcher : arms.launchers())
                launcher->unlock();
            // Offers are repeated each second because a weapon may have to turn, reload or wait
            // for a missile to arrive. The loop ends at the first damage or after 60 s.
            for (int second = 0; second < 60 && lost(target) == 0; ++second) {
                arms.offer_target(module.kind, target);
                game.run_for(1s);
            }
            EXPECT_GT(lost(target), 0) << module.base_key;
            // Clears the carrier and target and runs a step of the world, so the next module does
            // not meet bodies from this one.
            player.dest_all();
            game.run_for(0.02s);
        }
    }
}

TEST_F(range, a_cannon_turns_before_it_fires_and_keeps_its_reload) {
    armament& tank = gun("us_abram");
    // The twin stands behind the tank, so the first second passes in turning and nothing is lost.
    // One shell of 112 has landed by 5.5 s and a second by 10.5 s, which makes 224; a cannon that
    // ignored its reload would have done more.
    auto& twin = body(2, unit_type::ground_unit, {0, 0, -30});
    engage(tank, 1s);
    EXPECT_EQ(lost(twin), 0);
    engage(tank, 4.5s);
    EXPECT_EQ(lost(twin), 112);
    engage(tank, 5s);
    EXPECT_EQ(lost(twin), 224);
    EXPECT_TRUE(twin.myhide->visible());
}

TEST_F(range, a_ready_cannon_comes_round_before_it_fires_at_a_new_target) {
    armament& tank = gun("us_abram");
    const weapon& canon = *tank.weapons()[0];
    auto &ahead = body(2, unit_type::ground_unit, {0, 0, 30}),
         &behind = body(2, unit_type::ground_unit, {0, 0, -30});
    tank.offer_target(ahead);
    game.run_for(6s);
    // This offer follows six quiet seconds, so the cannon is loaded but has its new target at its
    // back. Readiness still at 1 right after the offer shows that it did not fire at once; the
    // offer a second later finds it turned, and readiness drops.
    tank.offer_target(behind);
    EXPECT_EQ(canon.readiness(), 1);
    game.run_for(1s);
    tank.offer_target(behind);
    EXPECT_LT(canon.readiness(), 1);
}

TEST_F(range, a_jammer_keeps_a_building_off_and_does_it_no_harm) {
    // A real building is put here rather than a bare body, because the test reads the disabled
    // state from its card_building component.
    const auto id = game.put(2, "kr_production_item", {{0, 0, 30}});
    armament& jammer = gun("ru_krasukha");
    engage(jammer, 25s);
    EXPECT_TRUE(game.get<card_building>(id).disable_period);
    EXPECT_EQ(lost(*game[0].find(id)), 0);
    // With no further offers the disabling has to run out by itself, which it does within these 11
    // s.
    game.run_for(11s);
    EXPECT_FALSE(game.get<card_building>(id).disable_period);
}

// The beam's range key is the jammer's sight, so it reaches as far as the jammer sees, read at each test.
TEST_F(range, a_jammer_beam_reaches_as_far_as_its_range_key_reads_now) {
    armament& jammer = gun("ru_krasukha");
    jammer.keep_only("ru_krasukha_radar");
    const std::string key = myfunc_helper::find_range("ru_krasukha_radar");
    // Both helpers must give the same key; otherwise the changes to the setting below would not
    // touch the range that the beam tests.
    ASSERT_EQ(key, myfunc_helper::find_radar_range("ru_krasukha"));
    EXPECT_EQ(jammer.weapons()[0]->str_detect.detect_range, 70);
    // The target is 60 away on the ground and about 61.2 along the slant, since 60 squared plus 12
    // squared is 3744. By either measure it lies beyond a range of 50 and within 70.
    auto& target = body(2, unit_type::heli, {0, 12, 60}, 1e5f);
    // The target is offered again at each check, so the beam has repeated chances and a miss can
    // only come from the range.
    const auto hit = [&] {
        jammer.offer_target(weapon_kind::radar, target);
        return lost(target) > 0;
    };
    player.settings.set_chksum(key, 50.f, false);
    EXPECT_FALSE(game.run_until(hit, 4s));
    player.settings.set_chksum(key, 70.f, false);
    EXPECT_TRUE(game.run_until(hit, 4s));
}

TEST(launcher_models, open_rails_have_a_part_to_hide_for_each_missile) {
    for (const char* id : {"tr_scud_luncher", "ir_zolfaghar", "ir_sevom_khordad"})
        EXPECT_GE(test_content().models.get(id)->find_part("luncher_missile0"), 0) << id;
}

TEST(homing_missile, comes_round_and_bursts_near_its_target) {
    world in;
    // A handle rather than a reference is kept, because the missile removes itself when it bursts
    // and the handle then tests false.
    const handle<HomingMissile> missile = in.create("missile").add<HomingMissile>();
    // The target lies behind the missile's starting heading, so the missile must turn round first.
    // It is still flying at 1.9 s and gone by 2.2 s.
    missile->target = in.create("target", {{0, 0, -35}});
    in.run_for(1.9s);
    EXPECT_TRUE(missile);
    in.run_for(0.3s);
    EXPECT_FALSE(missile);
}

TEST_F(range, an_order_beats_a_nearer_contact_and_a_wreck_draws_no_fire) {
    armament& tank = gun("us_abram");
    const weapon& canon = *tank.weapons()[0];
    auto &far = body(2, unit_type::ground_unit, {0, 0, 30}),
         &near = body(2, unit_type::ground_unit, {0, 0, 15});
    auto& beyond = body(2, unit_type::ground_unit, {0, 0, 60});
    // The airplane is the nearest body of all, but the cannon passes over it, so nearness counts
    // only among targets that the weapon can take.
    body(2, unit_type::airplane, {0, 5, 5});

    // The ordered body at 60 is not taken up, and the cannon falls back to the nearest body it can
    // engage, the one at 15. The order for the body at 30 is taken, although the other is nearer.
    engage(tank, 0.5s, &beyond);
    EXPECT_EQ(canon.enemy, &near);
    engage(tank, 0.5s, &far);
    EXPECT_EQ(canon.enemy, &far);
    engage(tank, 0.5s);
    // The dead body stays where it was, nearer than the living one, so the next choice shows that
    // wrecks are skipped.
    near.myhealth->act_dead(game.netid(0));
    engage(tank, 0.5s);
    EXPECT_EQ(canon.enemy, &far);
}

TEST_F(range, shooters_spare_a_target_that_is_booked_to_die) {
    auto& target = body(2, unit_type::ground_unit, {0, 0, 30}, 200);
    // The braces create the tanks from left to right and the loop offers in that order, so the
    // third tank is the one that finds the target already booked.
    std::vector<armament*> tanks{&gun("us_abram"), &gun("us_abram", {1, 0, 0}), &gun("us_abram", {-1, 0, 0})};
    for (int round = 0; round < 2; ++round) {
        game.run_for(0.5s);
        for (auto* tank : tanks)
            tank->offer_target(target);
    }
    // Each shell books 112 against a health of 200. After the first shot 88 would be left, so the
    // second tank still fires; 224 then covers the target and the third stays loaded. The check
    // follows the last offers directly, with no game time in between.
    EXPECT_EQ(target.myhealth->tmp_damager, 224);
    EXPECT_EQ(tanks[2]->weapons()[0]->readiness(), 1);
}

TEST_F(range, a_blast_spares_allies_and_rage_does_not_compound) {
    auto &own = body(0, unit_type::building, {}), &ally = body(1, unit_type::building, {});
    auto &enemy = body(2, unit_type::building, {}), &outside = body(2, unit_type::building, {20, 0, 0});
    // The radius of 5 takes in the bodies at the origin but not the one 20 away, and the allies
    // there are spared by their side alone.
    const strct_power_damage blast{.damage_building = 100, .radius_damage = 5};
    player.data_saver(game.netid(0)).add_rage();
    area_damage(player, me, {}, blast);
    area_damage(player, me, {}, blast);
    // The wait outlasts the rage. Two blasts at 120 and one at the plain 100 make 340, while a
    // compounding bonus would give 120, 144 and 100, which is 364.
    game.run_for(31s);
    area_damage(player, me, {}, blast);
    EXPECT_FLOAT_EQ(lost(enemy), 340);
    EXPECT_EQ(lost(own) + lost(ally) + lost(outside), 0);
}

TEST_F(range, a_long_arc_ends_at_its_target) {
    auto& target = body(2, unit_type::building, {0, 0, 600});
    // The blast radius is only 1, so the loss of 10 shows that the arc came down on a target 600
    // away and not merely near it.
    fire_shell(player, {.by = me,
                        .target = target.position(),
                        .str_damage = {.damage_building = 10, .radius_damage = 1},
                        .direct_shoot = false});
    game.run_for(5.1s);
    EXPECT_EQ(lost(target), 10);
}

// A follower flies to its object's last place once the object goes; one that never saw it bursts at once.
TEST_F(range, a_missile_whose_object_goes_flies_to_its_last_place_or_bursts_where_it_is) {
    for (const bool seen : {false, true}) {
        auto& target = body(2, unit_type::ground_unit, {0, 0, 60});
        // The target is destroyed, so its neighbours show where the burst happened. One stands
        // about 3.2 from the launch point and the other 3 from the target's place, both within the
        // radius of 4 of their own end only.
        auto &by_launch = body(2, unit_type::ground_unit, {0, 0, 3}, 1e5f),
             &by_target = body(2, unit_type::ground_unit, {0, 0, 57}, 1e5f);
        launch_missile(player, {.by = me,
                                .start = {{0, 1, 0}},
                                .obj_follower = target.self(),
                                .str_power_damage = {.damage_gunit = 10, .radius_damage = 4},
                                .speed = 30,
                                .tmpspeed = 30});
        // A short run lets the missile see its object before it goes. Without it the object is
        // gone before the first step, and the missile has no last place to fly to.
        if (seen)
            game.run_for(0.1s);
        target.self().destroy();
        // At a speed of 30 the 60 units take about two seconds, so five leave room for the flight
        // and the burst.
        game.run_for(5s);
        EXPECT_EQ(lost(by_launch), seen ? 0 : 10) << seen;
        EXPECT_EQ(lost(by_target), seen ? 10 : 0) << seen;
        player.dest_all();
        game.run_for(0.02s);
    }
}

TEST_F(range, a_reveal_works_from_its_first_moment_to_its_last_pass) {
    auto& first = body(2, unit_type::building, {30, 0, 0});
    shower_obj(player, me, {}, "ir_information");
    // Checked before any game time runs, so the first reveal must happen within the call itself.
    EXPECT_TRUE(first.myhide->visible());
    game.run_for(44s);
    // One body appears at 44 s and is caught; the other appears at 46 s and is not, so the last
    // pass falls between them. At 56 s the caught body is still visible, so a reveal outlasts the
    // pass that made it.
    auto& in_time = body(2, unit_type::building, {});
    game.run_for(2s);
    auto& late = body(2, unit_type::building, {});
    game.run_for(10s);
    EXPECT_TRUE(in_time.myhide->visible());
    EXPECT_FALSE(late.myhide->visible());
}

TEST_F(range, a_missile_that_is_shot_down_does_no_harm_unless_it_has_a_second_stage) {
    for (const auto& [id, harms] : {std::pair{"nz_v2", false}, {"nz_a10b", true}}) {
        // A new target is made for each missile at the point it falls on, so a loss from one case
        // cannot be counted in the other.
        auto& target = body(2, unit_type::building, {}, 1e5f);
        auto& missile =
            launch_missile(player, falling_missile(player, *test_content().items.find(id), me, {}));
        game.run_for(1s);
        missile.get<health>()->act_damage(1e4f, game.netid(2));
        game.run_for(25s);
        // Only the two-stage missile still does damage after being shot down, because its second
        // stage carries on to the point.
        EXPECT_EQ(lost(target) > 0, harms) << id;
        EXPECT_EQ(game[0].world.find<missile_move>(), nullptr);
    }
}

TEST_F(range, a_second_stage_has_its_own_health_but_no_radar_sees_it) {
    // The health is set before the launch, so the value of 30 below can only have come from the
    // settings.
    player.settings.set_chksum("nz_a10b_stagetwo_mxhealth", 30.f, false);
    auto& missile =
        launch_missile(player, falling_missile(player, *test_content().items.find("nz_a10b"), me, {}));
    game.run_for(1s);
    missile.get<health>()->act_damage(1e4f, game.netid(2));
    game.run_for(0.1s);
    // The first stage has been shot down by now, so the search finds the second; its kind is
    // checked to make sure.
    const auto* second = game[0].world.find<missile_move>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->flight.kind->id, "nz_a10b_stagetwo");
    EXPECT_EQ(second->flight.health, 30.f);
    // Radar works on objects with this component, so a stage without it cannot be listed as a
    // contact.
    EXPECT_EQ(second->get<strct_obj_base>(), nullptr);
}

TEST_F(range, a_torpedo_aims_at_the_water_line_unless_its_point_lies_deeper) {
    // The aim is the lower of the point's height and the water line at -0.48: a point at 1 or at
    // -0.4 is pulled down to -0.48, and one at -1 is kept.
    for (const auto& [height, aim] : {std::pair{1.f, -0.48f}, {-0.4f, -0.48f}, {-1.f, -1.f}}) {
        auto& torpedo = launch_missile(player, {.by = me,
                                                .start = {{0, -0.48f, 0}},
                                                .target_point = {0, height, 30},
                                                .speed = 10,
                                                .must_move_underwater = true});
        game.run_for(0.1s);
        EXPECT_FLOAT_EQ(torpedo.flight.target_point.y, aim) << height;
        // Each torpedo is still on its way after 0.1 s, so it is removed by hand before the next
        // case.
        torpedo.self().destroy();
        game.run_for(0.02s);
    }
}

TEST_F(range, carriers_share_out_their_damage_and_clouds_linger) {
    auto& target = body(2, unit_type::building, {0, 0, 40}, 1e5f);
    launch_missile(player, {.by = me,
                            .start = {{0, 12, 0}},
                            .obj_follower = target.self(),
                            .str_power_damage = {.damage_building = 70, .radius_damage = 3},
                            .is_hydra = true});
    game.run_for(4s);
    // The carrier's parts together do the 70 of the whole missile, not 70 each. The comparison
    // allows for rounding in the shares.
    EXPECT_FLOAT_EQ(lost(target), 70);

    const auto gas = myfunc_helper::getallstr_dmg_base(player.settings, "tr_scud_extra_dmg");
    // Lets what is left of the missile disappear before the objects are counted, so that a later
    // return to this count can only mean that the cloud has gone.
    game.run_for(10s);
    const std::size_t objects = game[0].world.object_count();
    chimical_damager(player, me, target.position(), "tr_scud_extra_dmg");
    // The cloud stays 3 s beyond its last pass.
    game.run_for(seconds(gas.reload_time + 2.5f));
    EXPECT_GT(game[0].world.object_count(), objects);
    game.run_for(1s);
    EXPECT_EQ(game[0].world.object_count(), objects);
    // A further minute shows that no pass comes after the cloud has gone. The number of passes is
    // the reload time rounded up, so a time of 4.5 s would make five.
    game.run_for(60s);
    EXPECT_FLOAT_EQ(lost(target), 70 + gas.damage_building * std::ceil(gas.reload_time));
}

TEST_F(range, a_manual_launcher_fires_its_first_salvo_unordered_then_once_for_each_order) {
    const std::string& stock = test_content().items.find("kr_hwasong14")->stock_key;
    // The missile has to be limited, with one in stock, for the count to fall at all.
    player.settings.set_chksum("kr_hwasong14_is_unlimited", 0, false);
    player.settings.set_chksum(stock, 1, false);
    armament& truck = gun("kr_hwasong18luncher");
    luncher_mngr& launcher = *truck.launchers()[0];
    auto& target = body(2, unit_type::building, {0, 0, 200}, 1e5f);
    // Choice 3 is refused and choice 1 accepted, so the result has to be checked before relying on
    // the missile chosen.
    EXPECT_FALSE(launcher.select_missile(3));
    ASSERT_TRUE(launcher.select_missile(1));
    const float hit = player.settings.GetFloat("kr_hwasong14_damage_building", 0);

    // Two minutes of steady offers bring a single hit, so reloading alone does not start another
    // salvo.
    engage(truck, 120s);
    EXPECT_EQ(lost(target), hit);
    EXPECT_EQ(player.settings.GetInt(stock, -1), 0);
    for (int order = 2; order <= 3; ++order) {
        launcher.unlock();
        engage(truck, 120s);
        // Each unlock adds exactly one hit, so the loss stands at two hits after the second salvo
        // and three after the third.
        EXPECT_EQ(lost(target), float(order) * hit);
        EXPECT_EQ(player.settings.GetInt(stock, -1), 0) << "a stock never goes below 0";
    }
}

// A counted missile sets the salvo's reload to its own time, which the salvo's whole-second steps count down.
TEST_F(range, a_counted_missile_restarts_the_reload_on_the_salvos_steps) {
    const std::string& stock = test_content().items.find("kr_hwasong14")->stock_key;
    player.settings.set_chksum("kr_hwasong14_is_unlimited", 0, false);
    player.settings.set_chksum("kr_hwasong14_reload_time", 5.5f, false);
    player.settings.set_chksum(stock, 1, false);
    armament& truck = gun("kr_hwasong18luncher");
    luncher_mngr& launcher = *truck.launchers()[0];
    ASSERT_TRUE(launcher.select_missile(1));
    std::vector<double> launches;
    // Records the game time of each launch event. The first is taken as the salvo's start, from
    // which its whole-second steps are counted.
    launcher.on_launch.subscribe(truck, [&] { launches.push_back(game[0].world.clock().game_time()); });
    auto& target = body(2, unit_type::building, {0, 0, 200}, 1e5f);
    ASSERT_TRUE(game.run_until(
        [&] {
            truck.offer_target(target);
            return launches.size() == 2;
        },
        30s));
    // The reload of 5.5 s restarts at the second launch but is counted down in whole steps, so it
    // takes six. If that launch came 1.3 s after the first, the launcher would be ready 1 + 6 = 7
    // s after the salvo began. The small addend keeps a gap that rounding left just under a whole
    // second from losing a step.
    const double salvo = launches[0], ready = salvo + std::floor(launches[1] - salvo + 1e-4) + 6;
    // Stops a tenth of a second short of the expected moment; the next run ends a tenth past it,
    // which pins the reload's end to that step.
    game.run_for(seconds(ready - game[0].world.clock().game_time() - 0.1));
    EXPECT_LT(launcher.readiness(), 1);
    game.run_for(0.2s);
    EXPECT_EQ(launcher.readiness(), 1);
}

TEST_F(range, a_stopped_salvo_fires_no_more_but_its_reload_runs_on) {
    const auto in_flight = [&] {
        int count = 0;
        game[0].world.each<missile_move>([&](missile_move&) { ++count; });
        return count;
    };
    // The salvo is stopped once through the launcher itself and once through the whole armament,
    // and both must act alike.
    for (const bool whole_unit : {false, true}) {
        armament& truck = gun("tr_bm21grad");
        luncher_mngr& launcher = *truck.launchers()[0];
        auto& target = body(2, unit_type::building, {0, 0, 50}, 1e5f);
        ASSERT_TRUE(game.run_until(
            [&] {
                truck.offer_target(target);
                return in_flight() > 0;
            },
            20s));
        if (whole_unit)
            truck.stop_all();
        else
            launcher.action_luncher_stop();
        game.run_for(1s);
        // The missile already launched flies on, and a count of one a second later shows that none
        // followed it.
        EXPECT_EQ(in_flight(), 1) << whole_unit;
        EXPECT_LT(launcher.readiness(), 1);
        game.run_for(15s);
        EXPECT_EQ(launcher.readiness(), 1);
        player.dest_all();
        game.run_for(0.02s);
    }
}

TEST_F(range, a_cannon_or_a_disabler_forgets_its_enemy_on_a_stop_only_while_it_reloads) {
    const struct {
        const char *unit, *module;
        unit_type target;
    } cases[] = {{"us_abram", nullptr, unit_type::ground_unit},
                 {"ru_krasukha", "ru_krasukha_disable", unit_type::building}};
    for (const auto& each : cases) {
        armament& arms = gun(each.unit);
        if (each.module)
            arms.keep_only(each.module);
        ASSERT_EQ(arms.weapons().size(), 1u) << each.unit;
        weapon& only = *arms.weapons()[0];
        // Each kind has its own stop call. The static_cast is unchecked and holds only because the
        // other case is an instant_weapon, so a case with another class needs its own branch here.
        const auto stop = [&] {
            if (auto* canon = dynamic_cast<canon_mngr*>(&only))
                canon->action_canon_stop();
            else
                static_cast<instant_weapon&>(only).action_disable_stop();
        };
        auto& target = body(2, each.target, {0, 0, 30});
        // The enemy is set directly, without an offer, so the weapon is still ready when it is
        // stopped.
        only.enemy = &target;
        stop();
        EXPECT_EQ(only.enemy, &target) << each.unit << ": a ready one keeps it";
        // Runs until the weapon has been used and is reloading, the one state in which a stop
        // clears the enemy.
        ASSERT_TRUE(game.run_until(
            [&] {
                arms.offer_target(target);
                return only.readiness() < 1;
            },
            20s))
            << each.unit;
        EXPECT_EQ(only.enemy, &target) << each.unit;
        stop();
        EXPECT_EQ(only.enemy, nullptr) << each.unit;
    }
}

TEST_F(range, a_disabler_and_a_suicide_charge_take_their_reach_afresh) {
    struct {
        const char *id, *module;
        weapon_kind kind;
        float distance;
    } cases[] = {{"ru_krasukha", "ru_krasukha_disable", weapon_kind::disable, 30},
                 {"tr_patrol_suicide", "tr_patrol_suicide_self_explode", weapon_kind::self_explode, 4.5f}};
    for (const auto& each : cases) {
        armament& arms = gun(each.id);
        arms.keep_only(each.module);
        const weapon& only = *arms.weapons()[0];
        auto& target = body(2, unit_type::building, {0, 0, each.distance}, 1e5f);
        const std::string key = myfunc_helper::find_range(each.module);
        // The stored reach is kept so that it can be put back. The weapon exists before the
        // setting changes, so a reach copied at creation would fire in the first run.
        const float reach = player.settings.GetFloat(key, 0);
        // A disabler does no damage, so its reload is the sign that it fired; for the charge, the
        // target's loss counts too.
        const auto fired = [&] { return only.readiness() < 1 || lost(target) > 0; };
        const auto offer = [&] {
            arms.offer_target(each.kind, target);
            return fired();
        };

        player.settings.set_chksum(key, 1.f, false);
        EXPECT_FALSE(game.run_until(offer, 2s)) << each.module;
        player.settings.set_chksum(key, reach, false);
        EXPECT_TRUE(game.run_until(offer, 2s)) << each.module;
        player.dest_all();
        game.run_for(0.02s);
    }
}

// A laser's beam lasts a second, however short its reload, and its end lets the enemy go.
TEST_F(range, a_laser_forgets_its_enemy_when_its_beam_ends) {
    const auto& modules = test_content().items.find("us_mastif")->modules;
    const auto module = std::ranges::find(modules, "laser", &module_entry::word);
    ASSERT_NE(module, modules.end());
    // Set before the laser is made and shorter than the beam, so the beam's own second decides
    // when the laser is free again.
    player.settings.set_chksum(module->key + "_reload_time", 0.5f, false);
    armament& arms = gun("us_mastif");
    arms.keep_only(module->key);
    const weapon& laser = *arms.weapons()[0];
    auto& target = body(2, unit_type::ground_unit, {0, 0, 20}, 1e5f);
    // Ends at the first damage, early in the beam, while the enemy is still held.
    ASSERT_TRUE(game.run_until(
        [&] {
            arms.offer_target(target);
            return lost(target) > 0;
        },
        8s));
    EXPECT_EQ(laser.enemy.get(), &target);
    EXPECT_LT(laser.readiness(), 1);
    game.run_for(1.02s);
    EXPECT_EQ(laser.enemy.get(), nullptr);
    EXPECT_EQ(laser.readiness(), 1);
}

TEST_F(range, cannons_and_guns_take_their_reach_afresh_and_a_gun_lets_go_beyond_it) {
    for (const char* word : {"canon", "lmg"}) {
        // Comparing with a string_view compares the text; comparing the two char pointers would
        // compare addresses.
        const char* id = word == std::string_view("canon") ? "us_abram" : "ir_tondar";
        const auto& modules = test_content().items.find(id)->modules;
        const auto module = std::ranges::find(modules, word, &module_entry::word);
        ASSERT_NE(module, modules.end()) << id;
        armament& arms = gun(id);
        arms.keep_only(module->key);
        const weapon& only = *arms.weapons()[0];
        auto& target = body(2, unit_type::ground_unit, {0, 0, 20}, 1e5f);
        const std::string key = myfunc_helper::find_range(module->key);
        const float reach = player.settings.GetFloat(key, 0);
        const auto offer = [&] {
            arms.offer_target(target);
            return lost(target) > 0;
        };

        player.settings.set_chksum(key, 10.f, false);
        EXPECT_FALSE(game.run_until(offer, 3s)) << id;
        // With the target at 20 and the reach cut to 10, neither fires, but they differ in what
        // they remember: the gun drops its enemy, while the cannon keeps it.
        EXPECT_EQ(only.enemy == nullptr, word == std::string_view("lmg")) << id;
        player.settings.set_chksum(key, reach, false);
        EXPECT_TRUE(game.run_until(offer, 6s)) << id;
        player.dest_all();
        game.run_for(0.02s);
    }
}

// A settings refresh during the match tells at the next shot of a cannon or a gun; a laser keeps its own.
TEST_F(range, cannons_and_guns_deal_the_damage_stored_now_and_lasers_what_they_read_at_creation) {
    struct {
        const char* id;
        const char* word;
        bool stored_now;
    } cases[] = {{"us_abram", "canon", true}, {"ir_tondar", "lmg", true}, {"us_mastif", "laser", false}};
    for (const auto& each : cases) {
        const auto& modules = test_content().items.find(each.id)->modules;
        const auto module = std::ranges::find(modules, each.word, &module_entry::word);
        ASSERT_NE(module, modules.end()) << each.id;
        armament& arms = gun(each.id);
        arms.keep_only(module->key);
        const std::string key = myfunc_helper::find_power_damage_gunit(module->key);
        const float read = player.settings.GetFloat(key, 0);
        auto& target = body(2, unit_type::ground_unit, {0, 0, 25}, 1e5f);
        // Changed after the weapon is made and before it fires, so a loss of 1 means the damage
        // was read at the shot, and the earlier value means it was read at creation.
        player.settings.set_chksum(key, 1.f, false);
        // Stops at the first damage, so a single hit is compared. The result is not tested here
        // because a run without a hit leaves a loss of 0, which the comparison below reports.
        game.run_until(
            [&] {
                arms.offer_target(target);
                return lost(target) > 0;
            },
            8s);
        EXPECT_EQ(lost(target), each.stored_now ? 1.f : read) << each.id;
        // The fixture's settings carry over to the next case, so the stored damage is put back.
        player.settings.set_chksum(key, read, false);
        player.dest_all();
        game.run_for(0.02s);
    }
}

// The first aura to claim an object heals it from its next pass on; a destroyed aura's claim stays.
TEST_F(range, one_aura_heals_at_a_time_and_a_destroyed_one_keeps_its_claim) {
    const auto& item = *test_content().items.find("ch_type86_ambulance");
    const auto& rules = *test_content().plans[item].find<health_increaser>();
    // Both auras stand 4 from the patient, one on each side, so which of them heals depends on the
    // claim and not on distance.
    auto& first = body(0, unit_type::ground_unit, {4, 0, 0}).self().add<health_increaser>(rules);
    body(0, unit_type::ground_unit, {-4, 0, 0}).self().add<health_increaser>(rules);
    auto& patient = body(0, unit_type::ground_unit, {});
    patient.myhealth->act_damage(900, game.netid(2));
    const float dose = player.settings.GetFloat(rules.base_key + "_damage_gunit", 0);

    // The claim itself heals nothing, so the loss is still 900 at 1.5 s. By 5.5 s two doses have
    // been given; two auras at work would have given more.
    game.run_for(1.5s);
    EXPECT_EQ(lost(patient), 900);
    game.run_for(4s);
    EXPECT_EQ(lost(patient), 900 - 2 * dose);
    // The claiming aura's carrier first dies and is later destroyed. The loss stays the same
    // through both waits, so the second aura does not take over.
    first.myhealth().act_dead(game.netid(2));
    game.run_for(4s);
    first.self().destroy();
    game.run_for(4s);
    EXPECT_EQ(lost(patient), 900 - 2 * dose);
    EXPECT_TRUE(patient.myhealth->myicreaser);
}

TEST_F(range, an_aura_serves_only_its_owners_kinds_and_reads_its_reach_afresh) {
    const auto& item = *test_content().items.find("ch_type86_ambulance");
    const auto& rules = *test_content().plans[item].find<health_increaser>();
    body(0, unit_type::ground_unit, {}).self().add<health_increaser>(rules);
    // All three stand 4 away, within reach, so the heli is passed over for its type and the enemy
    // for its side.
    auto &patient = body(0, unit_type::ground_unit, {4, 0, 0}), &heli = body(0, unit_type::heli, {-4, 0, 0}),
         &enemy = body(2, unit_type::ground_unit, {0, 0, 4});
    for (auto* each : {&patient, &heli, &enemy})
        each->myhealth->act_damage(500, game.netid(1));
    const float dose = player.settings.GetFloat(rules.base_key + "_damage_gunit", 0);
    game.run_for(3.5s);
    EXPECT_EQ(lost(patient), 500 - dose);
    EXPECT_EQ(lost(heli), 500);
    EXPECT_EQ(lost(enemy), 500);

    player.settings.set_chksum(rules.base_key + "_range", 1.f, false);
    game.run_for(4s);
    EXPECT_EQ(lost(patient), 500 - dose);
    // A living aura gives up its claim when the patient is out of its reach, unlike a destroyed
    // one, whose claim stays.
    EXPECT_FALSE(patient.myhealth->myicreaser);
}

// Records what the computer players hear, as one of them would.
struct listener final : component, receiver<msg::add_enemy_founded> {
    // Holds addresses in the order of the messages, so the tests can compare both which objects
    // were reported and in what order.
    std::vector<const strct_obj_base*> heard;
    void receive(const msg::add_enemy_founded& message) override { heard.push_back(&message.enemy); }
};

TEST_F(range, a_blast_reports_from_the_last_object_to_the_first_and_a_cloud_the_other_way) {
    object& computer = game[0].world.create("computer");
    // The listener sits on an object that also has a money_ai, so it hears what is sent to a
    // computer player.
    computer.add<money_ai>("computer");
    auto& ears = computer.add<listener>();
    auto &older = body(2, unit_type::building, {2, 0, 0}), &newer = body(2, unit_type::building, {-2, 0, 0});
    area_damage(player, me, {}, {.damage_building = 1, .radius_damage = 5});
    EXPECT_THAT(ears.heard, testing::ElementsAre(&newer, &older));

    ears.heard.clear();
    chimical_damager(player, me, {}, "tr_scud_extra_dmg");
    // Long enough for one pass of the cloud; a second would add its reports to the list and break
    // the exact match.
    game.run_for(1.5s);
    EXPECT_THAT(ears.heard, testing::ElementsAre(&older, &newer));
}

// A part hidden from view draws with the zero matrix.
bool part_shown(const model_view& view, std::string_view name) {
    // The view fills one matrix for each part of the model, so the list must have that size before
    // the call.
    std::vector<mat4> poses(view.model().parts.size());
    view.part_matrices(poses);
    return poses[view.part(name)] != mat4(0);
}

TEST(launcher_rails, a_salvo_cut_short_leaves_the_rails_that_fired_empty) {
    // Declared ahead of the battle, which is handed this object by reference, so that it outlives
    // the battle.
    graphics_options drawn;
    test_battle game(
        {.seats = {{"ir"}, {"us"}}, .offline = true, .equip = [&](vx::world& in) { in.provide(drawn); }});
    pl_controller& player = *game[0].player;
    const catalogue_entry& item = *test_content().items.find("ir_sevom_khordad");
    const auto& owner = player.match.room.players[0];
    auto& truck = spawn_body(player, test_content().models.get(item.model), 1000,
                             {{}, owner.netid, owner.teamtag, unit_type::ground_unit}, {});
    armament& arms = truck.self().add<armament>(*test_content().plans[item].find<armament>());
    const auto& enemy = player.match.room.players[1];
    // Raised and typed as an airplane, so that the launcher takes it as a target.
    auto& target = spawn_body(player, test_content().models.get("us_abram"), 1e5f,
                              {{}, enemy.netid, enemy.teamtag, unit_type::airplane}, {{0, 12, 30}});
    ASSERT_TRUE(game.run_until(
        [&] {
            arms.offer_target(target);
            return game[0].world.find<missile_move>() != nullptr;
        },
        20s));
    // Removing the target as soon as the first missile is found leaves the rest of the salvo
    // nothing to fire at.
    target.self().destroy();
    game.run_for(20s);
    // Even 20 s later the rail that fired is still empty and the next still holds its missile, so
    // the cut salvo did not refill the rails.
    EXPECT_FALSE(part_shown(*truck.view, "luncher_missile0"));
    EXPECT_TRUE(part_shown(*truck.view, "luncher_missile1"));
}

TEST(reveal_look, pulses_on_every_copy_without_a_ring) {
    graphics_options drawn;
    // The particle system needs the world when it is constructed, so it starts empty here and is
    // filled in when the battle equips that world.
    std::optional<particle_system> particles;
    test_battle game({.seats = {{"ir"}, {"us"}}, .offline = true, .equip = [&](vx::world& in) {
                          in.provide(drawn);
                          in.provide(particles.emplace(in, effect_library(data_folder() / "effects")));
                      }});
    pl_controller& player = *game[0].player;
    const auto by = [&](int slot) {
        const auto& seat = player.match.room.players[slot];
        return uniq_id{{}, seat.netid, seat.teamtag};
    };
    const auto rings = [&] {
        int found = 0;
        game[0].world.each<ring_view>([&](ring_view&) { ++found; });
        return found;
    };
    // The reveal is made once by the other seat and once by the copy's own player; the look must
    // be the same for both.
    for (const int slot : {1, 0}) {
        SCOPED_TRACE(slot);
        // Counted afresh for each slot, because particles from the first reveal may still be
        // flying during the second.
        const std::size_t before = particles->flying().size();
        const int rings_before = rings();
        shower_obj(player, by(slot), {0, 0, 40}, 30, 10s);
        EXPECT_GT(particles->flying().size(), before);
        EXPECT_EQ(rings(), rings_before);
    }
}

} // namespace
} // namespace vx
