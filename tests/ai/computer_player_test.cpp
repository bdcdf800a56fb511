/*
 * Plays whole matches with computer players and checks what they build, buy, find and attack, and
 * how their difficulties compare. Most tests set up a two-seat game, give the computer money, let
 * game time run and then read the result from the human's copy of the match. Others call single
 * parts of the computer player directly, or place objects by hand to force a situation.
 */
#include "ai/computer_player.h"

#include "ai/ai_seat.h"
#include "ai/known_enemies.h"
#include "ai/reach.h"
#include "ai/strike_command.h"

#include "buildings/antiair/anti_air_site.h"
#include "buildings/card_building.h"
#include "core/objects/chkcollide.h"
#include "core/objects/hidden.h"
#include "core/player/build_rules.h"
#include "core/player/money_ai.h"
#include "support/battle.h"
#include "units/air/air_craft.h"
#include "units/air/deck/deck_views.h"
#include "units/air/deck/shelter_deck.h"
#include "units/naval/tanker_cycle.h"
#include "units/weapons/impact.h"

namespace vx {
namespace {

// A human who does nothing in slot 0, and a computer player in slot 1.
struct skirmish : test_battle {
    explicit skirmish(const options& setup) : test_battle(setup) {}
    skirmish(std::string faction, int difficulty, int map = map_kind::classic)
        : skirmish({.seats = {{"us"}, {std::move(faction), difficulty}}, .battle_mode = map}) {}

    // The computer player, its wallet and its buildings are all looked up through this one
    // controller, that of slot 0, with the owner's id telling the seats apart.
    pl_controller& player() { return *(*this)[0].player; }
    computer_player& ai(int slot = 1) {
        return *player().computer_player(netid(slot))->get<computer_player>();
    }
    wallet& purse() { return *player().wallet_of(netid(1)); }
    registry::list buildings(building_role role) { return player().all_objs.buildings_of(netid(1), role); }

    // Everything that slot 1 owns, or just one kind of it when `kind` is given. The list is taken
    // anew at each call, so a result kept across run_for() does not show later changes.
    registry::list owned(std::optional<unit_type> kind = {}) {
        auto found = player().all_objs.all();
        std::erase_if(found,
                      [&](auto* each) { return each->uid.owner != netid(1) || (kind && !each->is(*kind)); });
        return found;
    }
};

TEST(computer_player, starts_with_the_custom_games_money_and_pays_for_what_it_places) {
    skirmish game({.seats = {{"us"}, {"ru", 3}}, .nm_custome_money = 2});
    // A custom money setting of 2 gives both seats 20000. The base then costs the computer 2500,
    // which leaves 17500, while the human's money stays as it was.
    EXPECT_EQ(game.purse().get_safe_money(), 20000);
    game.run_for(6s);
    ASSERT_EQ(game.owned().size(), 1u);
    EXPECT_EQ(game.owned()[0]->uid.id, "pl1-0");
    EXPECT_EQ(game.owned()[0]->item->id, "ru_base_item");
    EXPECT_EQ(game.purse().get_safe_money(), 17500);
    EXPECT_EQ(game[0].money(), 20000);

    // With an empty purse two more minutes must bring no second object and no debt, which shows
    // that placing depends on the money and not just on the time.
    game.purse().set_safe_money_zero();
    game.run_for(120s);
    EXPECT_EQ(game.owned().size(), 1u);
    EXPECT_EQ(game.purse().get_safe_money(), 0);
}

TEST(computer_player, every_faction_builds_a_whole_base_in_order_on_legal_ground) {
    for (const auto& faction : test_content().items.factions()) {
        SCOPED_TRACE(faction.code);
        // The remainder by 3 spreads the factions over the three maps, so that the building order
        // is tried on each kind of ground without playing every pairing.
        skirmish game(faction.code, 3, faction.index % 3);
        game.purse().add_safe_money(100000);
        const build_rules rules(game.player(), game.netid(1));
        std::size_t seen = 0;
        for (int second = 0; second < 300; ++second) {
            game.run_for(1s);
            const auto base = game.owned(unit_type::building);
            // `seen` carries on from second to second, so each building is examined once, soon
            // after it appears, and compared with those before it in the list. This relies on the
            // list keeping older buildings first and losing none during the run.
            for (; seen < base.size(); ++seen) {
                const catalogue_entry& item = *base[seen]->item;
                // The rule is asked when the building already stands. A one-of-a-kind item is
                // therefore let through without it, as its own presence may now forbid another.
                EXPECT_TRUE(item.one_of_a_kind || rules.chk_can_build(item)) << item.id;
                EXPECT_LT(flat_distance(base[seen]->position(), game.flag(1)), rules.distance(item))
                    << item.id;
                for (std::size_t other = 0; other < seen; ++other)
                    EXPECT_FALSE(chkcollide::AreBoxesColliding(base[seen]->mybox->world_box(),
                                                               base[other]->mybox->world_box()));
            }
        }
        // Special buildings are left out of what a complete base must have; each other building of
        // the faction must have been built within the 300 seconds.
        for (const auto* item : faction.buildings)
            if (item->role != building_role::special) {
                EXPECT_TRUE(game.player().all_objs.has_built(game.netid(1), *item)) << item->id;
            }
        for (const auto* site : game.buildings(building_role::antiair)) {
            const module_entry* mode = site->get<anti_air_site>()->mode();
            ASSERT_TRUE(mode);
            EXPECT_NE(mode->key, "ir_anti_air_mersad");
        }
        EXPECT_FALSE(game.owned(unit_type::ground_unit).empty());
        for (const auto* unit : game.owned(unit_type::ground_unit))
            EXPECT_NE(unit->item->number, 0);
    }
}

TEST(computer_player, rebuilds_what_it_loses_and_stops_when_told) {
    skirmish game("nz", 2);
    game.put(0, "us_base_item", game.near_flag(0));
    game.run_for(90s);
    // Kills the base outright, in the name of slot 0. The wait that follows ends as soon as a base
    // stands again, and fails after 120 seconds.
    game.buildings(building_role::base).at(0)->myhealth->act_dead(game.netid(0));
    EXPECT_TRUE(game.run_until([&] { return !game.buildings(building_role::base).empty(); }, 120s));

    game.ai().self().send(msg::stop_ai{});
    game.purse().add_safe_money(50000);
    // Five seconds let anything already under way settle before the count is taken. The 50000 just
    // added makes sure that a lack of money cannot be why nothing more appears in the next minute.
    game.run_for(5s);
    const std::size_t before = game.owned().size();
    game.run_for(60s);
    EXPECT_EQ(game.owned().size(), before);
}

TEST(computer_player, a_disabled_factory_makes_nothing) {
    skirmish game("eu", 3);
    ASSERT_TRUE(game.run_until([&] { return !game.buildings(building_role::gfactory).empty(); }, 60s));
    // The factory is disabled for exactly as long as the run below lasts, so no ground unit may
    // exist at its end. The wait after that shows that the factory, and not the money, had held
    // production back.
    game.buildings(building_role::gfactory)[0]->get<card_building>()->disable_for_time(50s);
    game.purse().add_safe_money(12000);
    game.run_for(50s);
    EXPECT_TRUE(game.owned(unit_type::ground_unit).empty());
    EXPECT_TRUE(game.run_until([&] { return !game.owned(unit_type::ground_unit).empty(); }, 120s));
}

// A sortie costs the aircraft's price again: it goes only at what has been found, and within the budget.
TEST(computer_player, pays_for_a_sortie_within_its_budget_and_only_at_what_it_has_found) {
    skirmish game("kr", 3);
    // The seat's own computer player is stopped, so that it cannot send the aircraft itself. The
    // strike command made below works with a wallet of its own, apart from the one the seat has in
    // the game.
    game.ai().self().send(msg::stop_ai{});
    const auto airport = game.put(1, "kr_airport_item", game.near_flag(1, 0, 25));
    const strct_pos_airport& shelter = *game.get<shelter_deck>(airport).place_of(0);
    // Fills the shelter by handing the airport the command that its deck view makes for this
    // place, so that an aircraft is there to be sent.
    game.get<card_holder>(airport).recivedata(
        game.get<deck_views>(airport).create_face(shelter, 0, 0).command({}));
    const auto target = game.put(0, "us_base_item", game.near_flag(0));

    wallet purse;
    purse.add_safe_money(1000);
    ai_seat seat(game.player(), 1, purse, 3);
    known_enemies enemies(seat);
    const card_targets targets(seat, enemies);
    strike_command strikes(seat, targets);
    // The pace sets a time for the first attack. Running up to it keeps that delay from being the
    // reason for the zeros expected below.
    game.run_for(seat.pace.first_attack);
    seat.take_stock();
    const int price = int(game.player().settings.GetFloat("kr_cost_airport_card_mig21", 0));
    ASSERT_EQ(price, 500);

    // There is money enough here but no known target, so nothing is spent. Once the target is
    // known, a budget of 499 still buys nothing, and one of 500 buys the sortie and leaves 500 of
    // the 1000. The second figure of the budget may then be 0.
    EXPECT_EQ(strikes.work({1000, 1000}), 0);
    enemies.add(*game[0].find(target));
    EXPECT_EQ(strikes.work({price - 1, price - 1}), 0);
    EXPECT_EQ(purse.get_safe_money(), 1000);
    EXPECT_EQ(strikes.work({price, 0}), price);
    EXPECT_EQ(purse.get_safe_money(), 1000 - price);
    EXPECT_EQ(shelter.aircraft()->mymode, mode_plane::taxi);
}

// It buys the bounty of its intelligence building too, though only a player at the screen is paid it.
TEST(computer_player, of_the_terror_faction_buys_its_bounty_and_is_paid_nothing) {
    skirmish game("tr", 3);
    game.purse().add_safe_money(40000);
    // Waits for the ability itself, which shows that the computer has bought it; the check of the
    // money would otherwise pass for want of any bounty.
    ASSERT_TRUE(game.run_until(
        [&] { return game.player().all_objs.has_ability(game.netid(1), ability::save_money); }, 900s));
    // No game time is run on purpose between the two readings, so that the computer's own
    // purchases do not mix with a payment for the kill, which is credited to it.
    const int before = game.purse().get_safe_money();
    game.get<health>(game.put(0, "us_production_item", game.near_flag(0, 30))).act_dead(game.netid(1));
    EXPECT_EQ(game.purse().get_safe_money(), before);
}

// Detection flags are stored as "True" and "False".
TEST(computer_player, tells_the_units_that_can_attack_buildings) {
    skirmish game("us", 3);
    // Judges an item from the catalogue and the settings alone, without placing a unit.
    const auto attacks = [&](const char* id) {
        return can_attack_buildings(*game.player().items.find(id), game.player().settings);
    };
    EXPECT_TRUE(attacks("us_abram"));
    EXPECT_FALSE(attacks("ch_type86_ambulance"));
    EXPECT_FALSE(attacks("us_thaad"));
    EXPECT_FALSE(attacks("us_tractor"));
}

TEST(computer_player, knows_only_what_its_team_has_found) {
    skirmish game({.seats = {{"us"}, {"ir", 0}, {"ru", 0}, {"kr", 0}}});
    auto& first = *game[0].find(game.put(0, "us_base_item", game.near_flag(0)));
    auto& second = *game[0].find(game.put(0, "us_production_item", game.near_flag(0, 40)));
    // It stands 14 from the second building along one coordinate, close enough for the later sweep
    // of 20 around that building to cover both.
    auto& veiled = *game[0].find(game.put(0, "us_production_item", game.near_flag(0, 40, 14)));
    game.run_for(20s);
    EXPECT_FALSE(game.ai(2).knows(first));

    // Both slots get the same news. Slot 2 passes it on to its teammate in slot 3, while slot 1,
    // on the side of the building's owner, does not take it for an enemy.
    for (const int slot : {1, 2})
        game.ai(slot).self().send(msg::add_enemy_founded{first});
    EXPECT_TRUE(game.ai(3).knows(first));
    EXPECT_FALSE(game.ai(1).knows(first));
    EXPECT_FALSE(game.ai(3).knows(second));

    // The protection lasts 30 seconds, longer than the sweep and the run after it, so the veiled
    // building must stay unknown although its neighbour is found.
    veiled.myhide->protected_obj(30s);
    shower_obj(game.player(), {.owner = game.netid(3), .teamtag = "team1"}, second.position(), 20, 5s);
    game.run_for(2s);
    EXPECT_TRUE(game.ai(2).knows(second));
    EXPECT_FALSE(game.ai(2).knows(veiled));
}

TEST(computer_player, its_tanker_brings_oil_home_on_the_classic_maps_alone) {
    const auto has_loaded_tanker = [](int map) {
        skirmish game("us", 2, map);
        game.purse().add_safe_money(20000);
        return game.run_until(
            [&] {
                // There is no cycle to find until the computer has a tanker, hence the test for
                // null. Reaching the unloading mode is taken as proof that it came back with oil.
                const auto* cycle = game[0].world.find<tanker_cycle>();
                return cycle && cycle->mymode == tracker_mode::unload_oil;
            },
            400s);
    };
    EXPECT_TRUE(has_loaded_tanker(map_kind::classic));
    // This case passes only when the whole 400 seconds go by without an unloading tanker.
    EXPECT_FALSE(has_loaded_tanker(map_kind::new_ground));
}

// Eighteen matches for each pair: every faction twice, every map, and each side stronger half the time.
TEST(computer_player, each_difficulty_beats_the_one_below_it_in_most_matches) {
    const auto& factions = test_content().items.factions();
    // Three pairs are played: 1 against 0, 2 against 1 and 3 against 2.
    for (int low = 0; low < 3; ++low) {
        int won = 0;
        for (int number = 0; number < 18; ++number) {
            const bool stronger_first = number % 2 == 1;
            // The second faction is 4 places on in the first nine matches and 5 in the last nine:
            // match 0 pairs 0 with 4, match 9 pairs 0 with 5. As 9 is odd, the two also differ in
            // which side is stronger. The seeds do not meet between pairs, as each has its own
            // hundred.
            test_battle game(
                {.seats = {{factions[number % 9].code, low + int(stronger_first)},
                           {factions[(number + 4 + number / 9) % 9].code, low + int(!stronger_first)}},
                 .battle_mode = number % 3,
                 .seed = std::uint64_t(100 * low + number),
                 .timers = true});
            ASSERT_TRUE(game.run_until([&] { return game[0].result.has_value(); }, 2000s));
            // The result is that of slot 0, so when the stronger side sits in slot 1, it scores if
            // slot 0 has no victory.
            won += (game[0].result->code == result_code::victory) == stronger_first;
        }
        EXPECT_GE(won, 12) << "difficulty " << low + 1 << " against " << low;
    }
}

// The easiest spares a player who has learnt only tanks and has not learnt the sea: no navy yard and no land
// weapon that outranges a tank. The next one has both, and helicopters, which the easiest never buys.
TEST(computer_player, only_the_easiest_keeps_off_the_sea_and_within_a_tanks_reach) {
    struct forces {
        bool sails = false, flies = false;
        float longest = 0;
    };
    // Plays 120 rounds of 10 seconds and gathers what the computer fielded in any of them, so
    // something that was lost again still counts.
    const auto fielded = [](int difficulty) {
        skirmish game("us", difficulty, map_kind::new_ground);
        game.purse().add_safe_money(40000);
        forces seen;
        for (seconds time = 0s; time < 1200s; time += 10s) {
            game.run_for(10s);
            seen.sails |= !game.buildings(building_role::navy).empty();
            seen.flies |= !game.owned(unit_type::heli).empty();
            for (auto* unit : game.owned(unit_type::ground_unit)) {
                seen.longest = std::max(seen.longest, longest_range(*unit->item, game.player().settings));
                // Lost at once, so that it buys again and again.
                unit->myhealth->act_dead(game.netid(0));
            }
            for (auto* unit : game.owned(unit_type::heli))
                unit->myhealth->act_dead(game.netid(0));
        }
        return seen;
    };
    const forces easiest = fielded(0), next = fielded(1);
    EXPECT_FALSE(easiest.sails);
    // Without this check a game with no armed land unit would leave `longest` at 0 and pass the
    // upper limit of 40 unnoticed.
    EXPECT_GT(easiest.longest, 0);
    EXPECT_LE(easiest.longest, 40);
    EXPECT_TRUE(next.sails);
    EXPECT_TRUE(next.flies);
    EXPECT_GT(next.longest, 40);
}

TEST(computer_player, even_the_easiest_finds_and_beats_an_idle_player_but_gives_it_time) {
    for (const auto& faction : test_content().items.factions()) {
        SCOPED_TRACE(faction.code);
        skirmish game(
            {.seats = {{"us"}, {faction.code, 0}}, .battle_mode = faction.index % 3, .timers = true});
        const auto base = game.put(0, "us_base_item", game.near_flag(0, 0, -50));
        // For six minutes the base may not lose a single point of health. The attack that follows
        // then has 1500 seconds to end the match.
        game.run_for(360s);
        EXPECT_EQ(game.get<health>(base).current_health, game.get<health>(base).max_health);

        ASSERT_TRUE(game.run_until([&] { return game[0].result.has_value(); }, 1500s));
        EXPECT_EQ(game[0].result->code, result_code::defeat);
        EXPECT_FALSE(game.player().all_objs.team_has_building(0));
    }
}

} // namespace
} // namespace vx
