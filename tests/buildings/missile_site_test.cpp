/*
 * Plays short matches on two devices and checks what missile cards do: when the missiles fly, what
 * they cost, how the cards cool, grey and lock, and what is hit. A test puts buildings down, uses
 * a card through the match or hands a command straight to one copy, lets time run, then compares
 * health, money and card rows. The watch helper advances the match while it records, so whatever
 * should influence a launch has to be set up before the call. Device 0 is the firing player's;
 * device 1 shows what the opponent's copy made of it.
 */
#include "buildings/missile/missile_site.h"
#include "core/objects/hidden.h"
#include "engine/graphics/model_view.h"
#include "support/battle.h"
#include "units/weapons/missile_move.h"

namespace vx {
namespace {

using testing::ElementsAre;

struct launch {
    // Counted from the call of watch, not from the start of the match.
    float time;
    vec3 point;
};

// Runs the match, and notes on each device when each missile appears and where it is bound.
std::vector<std::vector<launch>> watch(test_battle& game, seconds time) {
    // Both lists are indexed by device. The highest serial met so far is kept for each, so a
    // missile is noted once however long it stays in the air. Starting from 0, the first check
    // also notes missiles that were already flying.
    std::vector<std::vector<launch>> seen(game.devices.size());
    std::vector<std::uint64_t> newest(game.devices.size());
    const double began = game[0].world.clock().game_time() + 0.04;
    game.run_until(
        [&] {
            for (std::size_t i = 0; i < seen.size(); ++i)
                game[i].world.each<missile_move>([&](missile_move& each) {
                    // Missiles that appear between two checks must be visited in rising order of
                    // serial, or the lower one is passed over.
                    if (each.self().serial() > newest[i]) {
                        newest[i] = each.self().serial();
                        seen[i].push_back({float(each.game_time() - began), each.flight.target_point});
                    }
                });
            // The condition is never met, so the match runs for the full time and late launches
            // are not cut off.
            return false;
        },
        time);
    return seen;
}

// Sets every stock key to 1 in the settings, which each device keeps for itself: a launch by
// device 0 leaves device 1's stock as it was.
test_battle stocked(const char* faction) {
    return test_battle({.seats = {{faction}, {"us"}}, .adjust = [](safeCalculator& settings) {
                            for (const auto& key : test_content().items.stock_keys())
                                settings.set_chksum(key, 1, false);
                        }});
}

TEST(missile_site, each_card_keeps_its_schedule_on_every_copy) {
    struct row {
        const char *faction, *site;
        int card;
        std::size_t count;
        // Seconds from the order to the first and the last missile of the salvo. Evenly spread,
        // the 6 missiles from 5.25 to 6.5 come 0.25 s apart.
        float first, last;
        // What one card adds to the owner's shot counter. It is not the number of missiles: a
        // salvo of 12 counts as 1, while the three of the last row count as 3.
        int fired;
    };
    const row rows[] = {
        {"ch", "ch_missile_item", 1, 1, 5, 5, 1},
        {"ir", "ir_missile_item", 7, 6, 5.25f, 6.5f, 1},
        {"ir", "ir_missile_item", 8, 12, 15, 20.5f, 1},
        {"us", "us_missile_item", 2, 6, 4.5f, 9.5f, 1},
        {"tr", "tr_missile_teror_item", 1, 3, 2.5f, 4.5f, 1},
        {"nz", "nz_missile_item", 1, 3, 0, 12, 3},
    };
    for (const auto& each : rows) {
        SCOPED_TRACE(each.site + std::to_string(each.card));
        auto game = stocked(each.faction);
        ASSERT_TRUE(game.use_card(game.put(0, each.site, game.near_flag(0)), each.card, game.flag(1)));
        // Has to outlast the latest launch in the table, at 20.5 s.
        const auto seen = watch(game, 22s);
        for (std::size_t copy = 0; copy < 2; ++copy) {
            // Stops the test here on a wrong count, since front and back below need a non-empty
            // list and the last loop indexes both lists up to count.
            ASSERT_EQ(seen[copy].size(), each.count);
            EXPECT_NEAR(seen[copy].front().time, each.first, 0.07);
            EXPECT_NEAR(seen[copy].back().time, each.last, 0.07);
            EXPECT_EQ(game[copy].match.room.players[0].nm_shoot_missile, each.fired);
        }
        // Scattered points are drawn by the sender, so both copies strike the same ones.
        for (std::size_t i = 0; i < each.count; ++i)
            EXPECT_EQ(seen[0][i].point, seen[1][i].point);
    }
}

TEST(missile_site, the_last_counted_missile_hits_and_cannot_be_fired_again_from_another_site) {
    auto game = stocked("ch");
    const auto site = game.put(0, "ch_missile_item", game.near_flag(0));
    const auto other_id = game.put(0, "ch_missile_item", game.near_flag(0, 25));
    auto& other = game.get<missile_site>(other_id);
    const auto base = game.put(1, "us_base_item", game.near_flag(1));
    // Taken while the stock is still 1, so it stays a valid-looking order after the first site has
    // used that missile up.
    const strct_card drawn_early = other.card_row()[2].command(game.flag(1));
    game.use_card(site, 2, game.flag(1));
    game.run_for(1s);
    // Handed straight to the second site, past use_card, as an order that was already under way
    // would be.
    other.serverdata(drawn_early);
    game.run_for(20s);

    // One hit takes 250 of the headquarters' 1000. Had the held order launched as well, 500 would
    // be left.
    EXPECT_EQ(game.get<health>(base, 1).current_health, 750);
    // The stock is spent on the device of the player who fired and nowhere else.
    EXPECT_EQ(game[0].settings.GetInt("ch_missile_gcount_df31", -1), 0);
    EXPECT_EQ(game[1].settings.GetInt("ch_missile_gcount_df31", -1), 1);
    const auto row = other.card_row();
    EXPECT_TRUE(row[2].choosed);
    EXPECT_EQ(row[2].txt_count_missile, "0");
    EXPECT_EQ(row[0].txt_count_missile, "∞");
    // Drawn spent, the card stays not ready until the site launches again, and then is greyed by its stock
    // alone.
    EXPECT_FALSE(other.allcard[2].canuse);
    EXPECT_TRUE(other.allcard[0].canuse);
    game[0].settings.set_chksum("ch_missile_gcount_df31", 1, false);
    ASSERT_TRUE(game.use_card(other_id, 0, game.flag(1)));
    // Long enough for the cool-down of this launch to end, which is when the flag is worked out
    // afresh.
    game.run_for(21s);
    EXPECT_TRUE(other.allcard[2].canuse);
    EXPECT_FALSE(other.card_row()[2].choosed);
}

TEST(missile_site, a_card_short_of_points_is_dropped_and_a_salvo_ends_with_its_site) {
    auto game = stocked("nz");
    const auto barrage = game.put(0, "ir_missile_item", game.near_flag(0, 25));
    // Card 8 fires 12 missiles, but the order brings a single point. It is sent by hand to get
    // such a list into the match.
    game[0].player->send_card({.owner = game.netid(0),
                               .uid_base = barrage,
                               .nm_card = 8,
                               .cost = 100,
                               .target_pos = game.flag(1),
                               .listpoint = {game.flag(1)}});
    const auto site = game.put(0, "nz_missile_item", game.near_flag(0));
    game.use_card(site, 1, game.flag(1));
    game.put(1, "us_base_item", game.near_flag(1));
    game.run_for(1s);
    // The salvo of this card launches at 0 s and goes on until 12 s, so at 1 s one missile is out
    // and two are still to come.
    game.get<health>(site).act_damage(1e4f, game.netid(1));
    EXPECT_EQ(watch(game, 30s)[1].size(), 1u);
    // Neither the 100 of the dropped barrage nor anything for the other salvo has been taken.
    EXPECT_EQ(game[0].money(), 10000);
}

TEST(missile_site, a_number_without_a_card_is_paid_for_and_closes_the_guard) {
    auto game = stocked("nz");
    const auto site = game.put(0, "nz_missile_item", game.near_flag(0));
    // The Israeli site guards each card apart, and has no guard for a number without a card.
    const auto israeli = game.put(0, "is_missile_item", game.near_flag(0, 25));
    game.get<card_holder>(israeli).recivedata(
        {.owner = game.netid(0), .uid_base = israeli, .nm_card = 9, .cost = 100});
    // The orders go to device 0's copy alone, so the launch at the end is looked for there.
    auto& own = game.get<card_holder>(site);
    own.recivedata({.owner = game.netid(0), .uid_base = site, .nm_card = 7, .cost = 100});
    // Inside the guard's 2 s a real card is dropped on that copy, after them it launches.
    own.recivedata(
        {.owner = game.netid(0), .uid_base = site, .nm_card = 0, .cost = 100, .target_pos = game.flag(1)});
    // Of three orders at 100 each, only number 7 at this site was charged. The Israeli one and the
    // card inside the guard cost nothing.
    EXPECT_EQ(game[0].money(), 10000 - 100);
    game.run_for(2.1s);
    own.recivedata(
        {.owner = game.netid(0), .uid_base = site, .nm_card = 0, .cost = 100, .target_pos = game.flag(1)});
    EXPECT_EQ(game[0].money(), 10000 - 200);
    EXPECT_EQ(watch(game, 1s)[0].size(), 1u);
}

TEST(missile_site, cruise_cards_cool_apart_from_ballistic_ones_and_home_on_their_target) {
    auto game = stocked("is");
    const auto site = game.put(0, "is_missile_item", game.near_flag(0));
    const auto base = game.put(1, "us_base_item", game.near_flag(1));
    // Aimed 40 beside the headquarters but naming it as the target, so damage shows that the
    // missiles followed the building and not the point.
    ASSERT_TRUE(game.use_card(site, 4, game.flag(1) + vec3(40, 0, 0), base));
    game.run_for(1s);
    const auto row = game.get<missile_site>(site).card_row();
    EXPECT_TRUE(row[7].choosed);
    EXPECT_FALSE(row[3].choosed);
    EXPECT_FALSE(game.get<missile_site>(site).can_use);
    game.run_for(45s);
    // One missile leaves from each rail of the model and takes 20, so the expected health follows
    // the model: 4 rails would leave 920.
    const auto rails = game[0].find(site)->view->model().anchor_series("rail_muzzle").size();
    EXPECT_EQ(game.get<health>(base, 1).current_health, 1000 - 20 * float(rails));
    EXPECT_EQ(game[0].money(), 9800);

    // What nobody owns is not followed: the flight keeps to its point.
    const float before = game.get<health>(base, 1).current_health;
    // Cleared on both copies, as the change is made by hand and does not travel.
    for (std::size_t copy = 0; copy < 2; ++copy)
        game[copy].find(base)->uid.owner.clear();
    ASSERT_TRUE(game.use_card(site, 4, game.flag(1) + vec3(40, 0, 0), base));
    game.run_for(45s);
    EXPECT_EQ(game.get<health>(base, 1).current_health, before);
}

TEST(missile_site, the_slow_card_starts_over_after_any_card_and_the_satellite_reveals_the_flags) {
    auto game = stocked("kr");
    const auto site = game.put(0, "kr_missile_item", game.near_flag(0));
    const auto base = game.put(1, "us_base_item", game.near_flag(1));
    // The seconds left on card 1 and on the slow card 4, on the owner's device.
    const auto waits = [&] {
        const auto& row = game.get<missile_site>(site).allcard;
        return std::vector{row[1].remain_time, row[4].remain_time};
    };
    game.run_for(200.5s);
    // The slow card starts with a wait of 240 s when the building is put down, so 40 are left
    // after 200.
    EXPECT_THAT(waits(), ElementsAre(0, 40));
    game.use_card(site, 0, game.flag(1));
    game.run_for(0.5s);
    EXPECT_THAT(waits(), ElementsAre(60, 240));
    // Only the cards cool: the building stays ready. The satellite cools the owner's cards alone.
    EXPECT_TRUE(game.get<missile_site>(site).can_use);
    EXPECT_TRUE(game.get<hidden>(base).visible());
    EXPECT_EQ(game.get<missile_site>(site, 1).allcard[1].remain_time, 0);
    // The opponent's copy did not start over: its slow card simply ran on from 40.
    EXPECT_NEAR(game.get<missile_site>(site, 1).allcard[4].remain_time, 39, 1);
    // Runs the slow card's wait down to nothing, so that it can be used itself. It then sets card
    // 1 to 30 s, where card 0 had set 60.
    game.run_for(240s);
    game.use_card(site, 4, game.flag(1));
    game.run_for(0.5s);
    EXPECT_THAT(waits(), ElementsAre(30, 240));
}

TEST(missile_site, missiles_that_need_the_atomic_plant_wait_for_it_and_carry_its_rage) {
    auto game = stocked("ru");
    const auto site = game.put(0, "ru_information_item", game.near_flag(0));
    const card_face lacking = game.get<missile_site>(site).card_row()[1];
    EXPECT_EQ(lacking.txt_timer, "پیش نیاز دارد");
    EXPECT_EQ(lacking.txt_cost, "");
    EXPECT_TRUE(lacking.choosed);
    EXPECT_FALSE(game.use_card(site, 1, game.flag(1)));
    // The ability is written onto device 0's copy of the plant, and the missile is looked up on
    // that device too.
    game[0].find(game.put(0, "ru_atomic_item", game.near_flag(0, 25)))->abilities = {ability::rage};
    ASSERT_TRUE(game.use_card(site, 1, game.flag(1)));
    // The missile must be in the air at this moment for the lookup to find it.
    game.run_for(6s);
    EXPECT_EQ(game[0].world.find<missile_move>()->flight.chimical, "ru_cheimcal_extra_dmg");
}

// Its row is drawn again when the cool-down ends, so that a prerequisite met meanwhile shows.
TEST(missile_site, the_russian_row_is_drawn_again_as_its_cool_down_ends) {
    auto game = stocked("ru");
    const auto site = game.put(0, "ru_information_item", game.near_flag(0));
    game.run_for(0.1s);
    auto& building = game.get<missile_site>(site);
    auto& panel = game[0].player->panel;
    // The panel keeps the row it drew last, so it has to be showing the building before the card
    // is used.
    panel.select(&building);
    ASSERT_TRUE(game.use_card(site, 0, game.flag(1)));
    game.run_for(1s);
    game.put(0, "ru_atomic_item", game.near_flag(0, 25));
    game.run_for(40s);
    ASSERT_EQ(panel.source(), &building);
    // The plant has stood for 40 s, yet the old text remains because the cool-down is still
    // running. It ends within the next 20 s.
    EXPECT_EQ(panel.cards()[1].txt_timer, "پیش نیاز دارد");
    game.run_for(20s);
    EXPECT_EQ(panel.cards()[1].txt_timer, "");
    EXPECT_FALSE(panel.cards()[1].txt_cost);
}

} // namespace
} // namespace vx
