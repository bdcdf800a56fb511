/*
 * Checks the rules that card buildings share, first on a bare building that counts its cards, then
 * on the real production and headquarters. A card enters through serverdata or use_card on the
 * owner's copy, travels while run_for advances the clock, and acts on the copies; recivedata is
 * called directly where a test needs a delivery at an exact moment. Guard, cool down, purse and
 * disable each show up as a missing use, an unchanged balance or an untouched panel.
 */
#include "buildings/oil/production.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/objects/skin_mngr.h"
#include "core/objects/spawn.h"
#include "engine/graphics/model_view.h"
#include "engine/space/space.h"
#include "support/battle.h"

namespace vx {
namespace {

using scope = card_policy::scope;

// A building whose cards only count their uses; their periods are 20, 30 and 30 s.
struct counting_site final : card_building {
    explicit counting_site(const definition& rules) : card_building(rules) {}
    void carry_out(const strct_card& card) override {
        // Each copy of the building counts for itself, which lets a test ask on which copy a card
        // acted.
        ++uses;
        start_timer(card.nm_card);
    }
    int uses = 0;
};

// GoogleTest makes a new frame for each test, so no money or timer carries over. Call build before
// site or send, because it creates the building they look up.
struct frame : testing::Test {
    // Borrows a real item's definition and forces exactly three cards, so 0 to 2 are the valid
    // indices.
    static card_building::definition read_rules() {
        game_content& content = test_content();
        blueprint plan(*content.items.find("ir_production_item"), content.items, content.models,
                       content.plans.card_templates);
        card_building::definition rules(plan);
        rules.cards.resize(3);
        return rules;
    }

    void build(scope guard, scope cooldown) {
        rules.policy = {};
        rules.policy.guard = guard;
        rules.policy.cooldown = cooldown;
        const auto* item = test_content().items.find("ir_missile_item");
        // Each device gets its own body under the same id, which is how site(copy) finds the
        // counterpart on another device.
        for (auto& copy : game.devices) {
            auto& made = spawn_body(*copy->player, test_content().plans[*item].model(), 100,
                                    {"site", game.netid(0), "team0"}, game.near_flag(0), item);
            made.myconstruct = &made.self().add<construct>("", 0s);
            made.self().add<skin_mngr>();
            made.self().add<counting_site>(rules);
        }
        game.run_for(0.1s);
    }

    counting_site& site(int copy = 0) { return game.get<counting_site>("site", copy); }
    // Always enters on copy 0, so a use seen on copy 1 has travelled there. The cost is the
    // caller's choice, not the price in the definition.
    void send(int nm_card, int cost) {
        site().serverdata({.owner = game.netid(0),
                           .uid_base = "site",
                           .nm_card = nm_card,
                           .cost = cost,
                           .target_pos = game.flag(0)});
    }

    card_building::definition rules = read_rules();
    test_battle game;
};

TEST_F(frame, a_building_wide_guard_and_cool_down_cover_every_card) {
    build(scope::building, scope::building);
    send(0, 100);
    send(1, 100);
    game.run_for(9s);
    // Refused at 9 s, although card 2 itself was never used. Card 0's 20 s cool down marks this
    // card's row as well: still on at 19.5 s, over at 20.5 s.
    send(2, 100);
    game.run_for(10.5s);
    EXPECT_EQ(site(0).uses, 1);
    EXPECT_EQ(site(1).uses, 1);
    EXPECT_EQ(game[0].money(), 9900);
    EXPECT_TRUE(site().card_row()[2].choosed);
    game.run_for(1s);
    EXPECT_FALSE(site().card_row()[2].choosed);
    EXPECT_TRUE(site().can_use);
}

TEST_F(frame, a_second_delivery_inside_the_guard_leaves_the_open_row_alone) {
    build(scope::building, scope::none);
    command_panel& panel = game[0].player->panel;
    game[0].world.space().tap({game.flag(0) + axis::up * 50.f, -axis::up});
    trackable listener;
    int redrawn = 0;
    // Subscribed after the tap, so opening the row is not counted and the one redraw expected
    // belongs to the first card.
    panel.on_changed.subscribe(listener, [&] { ++redrawn; });
    send(0, 0);
    send(1, 0);
    game.run_for(1s);
    EXPECT_EQ(site().uses, 1);
    EXPECT_EQ(redrawn, 1);
}

TEST_F(frame, a_restarted_cool_down_runs_at_its_own_pace_and_spares_other_cards) {
    build(scope::card, scope::card);
    send(0, 0);
    game.run_for(11s);
    // Card 0 is taken again with 9 s of its cool down left, and the 20 s start afresh. After 15.5
    // s more, 4.5 s remain, shown as 5. Had the old countdown gone on beside the new one, the time
    // would have run out sooner.
    send(0, 0);
    game.run_for(15.5s);
    EXPECT_EQ(site().card_row()[0].remain_time, 5);
    EXPECT_FALSE(site().card_row()[1].choosed);
}

TEST_F(frame, what_the_owner_cannot_pay_or_what_does_not_exist_acts_nowhere) {
    build(scope::none, scope::none);
    send(0, 6000);
    // The starting 10000 covers one card of 6000 but not two, and no time passes between the
    // sends. With no guard set, only the purse can refuse the second.
    send(1, 6000);
    // Index 3 is one past the last card, -1 lies before the first, and a negative cost would add
    // money if it were accepted.
    for (const auto& [nm_card, cost] : {std::pair{3, 100}, {-1, 100}, {0, -100}})
        send(nm_card, cost);
    game.run_for(1s);
    EXPECT_EQ(site(0).uses, 1);
    EXPECT_EQ(site(1).uses, 1);
    EXPECT_EQ(game[0].money(), 4000);
    EXPECT_EQ(game[0].player->money.spendable(1), 4000);
}

TEST_F(frame, a_disabled_building_closes_its_row_and_sends_nothing_until_the_newest_disable_ends) {
    build(scope::none, scope::none);
    const command_panel& panel = game[0].player->panel;
    game[0].world.space().tap({game.flag(0) + axis::up * 50.f, -axis::up});
    ASSERT_EQ(panel.cards().size(), 4u);
    EXPECT_TRUE(panel.cards().back().is_sell_card);

    site().disable_for_time(5s);
    EXPECT_EQ(panel.shows(), command_panel::content::empty);
    game.run_for(1s);
    // Shorter than the 4 s left of the first disable, yet it decides: the building is free at 3 s
    // instead of 5 s. The card sent at 1 s is lost, and the one sent at 3 s has acted by 4 s.
    site().disable_for_time(2s);
    send(0, 0);
    game.run_for(2s);
    send(1, 0);
    game.run_for(1s);
    EXPECT_EQ(site(1).uses, 1);
}

TEST(production, pays_every_period_and_a_second_and_more_after_its_one_card) {
    test_battle game({.with_replay = true});
    const auto oil = game.put(0, "ir_production_item", game.near_flag(0));
    game.run_for(30.9s);
    EXPECT_EQ(game[0].money(), 10000);
    game.run_for(0.2s);
    EXPECT_EQ(game[0].money(), 10325);

    game.use_card(oil, 0);
    game.use_card(oil, 0);
    game.get<production>(oil).disable_for_time(10s);
    game.run_for(39s);
    // Two plays cost 100 once: 10325 - 100. The second payment, otherwise due near 62 s, is put
    // off by the 10 s disable and is still absent at 70.1 s. It has come by 72.1 s and is 400,
    // which is 75 more than the first.
    EXPECT_EQ(game[0].money(), 10225);
    game.run_for(2s);
    EXPECT_EQ(game[0].money(), 10625);
    EXPECT_EQ(game[1].money(), 10000);
    // 325 + 400: this figure adds up the income alone, without the starting sum or the 100 spent.
    EXPECT_EQ(game[2].match.room.players[0].money, 725);
}

TEST(production, stops_a_second_bonus_card_without_drawing_its_row_again) {
    test_battle game;
    const auto oil = game.put(0, "ir_production_item", game.near_flag(0));
    auto& building = game.get<production>(oil);
    auto& panel = game[0].player->panel;
    panel.select(&building);
    // Taken before the first use, so that the same command can be delivered by hand once the bonus
    // is already in place.
    const strct_card bonus = building.card_row()[0].command({});
    ASSERT_TRUE(game.use_card(oil, 0));
    game.run_for(1s);
    int redrawn = 0;
    trackable listener;
    panel.on_changed.subscribe(listener, [&] { ++redrawn; });
    const int money = game[0].money();
    building.recivedata(bonus);
    EXPECT_EQ(redrawn, 0);
    EXPECT_EQ(game[0].money(), money);
}

TEST(headquarters, the_tr_one_and_its_intelligence_building_alone_leave_their_stored_skin_off) {
    struct row {
        const char* id;
        float offset;
        bool dressed;
    };
    test_battle game("tr", "ir");
    // All four buildings go to the same player, so the item and not the player's faction must
    // decide. The ir rows show that a stored skin is normally put on.
    for (const auto& [id, offset, dressed] :
         {row{"tr_base_item", -20, false}, row{"ir_base_item", 20, true},
          row{"tr_information_item", -45, false}, row{"ir_information_item", 45, true}}) {
        const auto* item = test_content().items.find(id);
        game[0].settings.set_chksum(skin_key(*item), 1, false);
        const auto made = game.put(0, id, game.near_flag(0, offset));
        game.run_for(0.5s);
        const model_view& view = *game[0].find(made)->view;
        // Fatal on failure, because the next check indexes skins[1].
        ASSERT_GT(view.model().skins.size(), 1u) << id;
        EXPECT_EQ(view.skin.name == view.model().skins[1].name, dressed) << id;
    }
}

// Any card but the sale is paid for and shows the row, and does nothing else; one the owner cannot pay is
// dropped.
TEST(headquarters, a_display_card_is_paid_for_and_one_beyond_the_purse_is_dropped) {
    test_battle game("nz", "ir");
    const auto base = game.put(0, "nz_base_item", game.near_flag(0));
    game.run_for(12s);
    auto& building = game.get<card_holder>(base);
    auto& panel = game[0].player->panel;
    const int money = game[0].money();
    for (const int nm_card : {0, 5})
        building.recivedata({.owner = game.netid(0), .uid_base = base, .nm_card = nm_card, .cost = 100});
    EXPECT_EQ(game[0].money(), money - 200);
    EXPECT_EQ(panel.source(), &building);
    panel.chk_ui_item();
    // The amount was read before the two cards were paid, so this price is exactly 200 beyond the
    // purse.
    building.recivedata({.owner = game.netid(0), .uid_base = base, .nm_card = 0, .cost = money});
    EXPECT_EQ(game[0].money(), money - 200);
    EXPECT_EQ(panel.shows(), command_panel::content::build_menu);
}

// A destroyed ch, us or tr headquarters leaves its open row as it stands; the sell card left there commands
// a building that is gone, so no sale and no refund can follow from it.
TEST(headquarters, three_factions_leave_their_open_row_behind_when_destroyed) {
    for (const auto& [faction, keeps] : {std::pair{"ch", true}, {"us", true}, {"tr", true}, {"nz", false}}) {
        test_battle game(faction, "ir");
        const auto base = game.put(0, std::string(faction) + "_base_item", game.near_flag(0));
        game.run_for(12s);
        auto& panel = game[0].player->panel;
        game.get<card_holder>(base).show_card();
        ASSERT_EQ(panel.source(), &game.get<card_holder>(base)) << faction;
        game.get<health>(base).act_damage(1e5f, game.netid(1));
        game.run_for(1s);
        EXPECT_FALSE(game[0].find(base)) << faction;
        // Only the sell card tells the factions apart: nz loses it, while the rest of its row
        // stays open.
        const auto sell = std::ranges::find_if(panel.cards(), &card_face::is_sell_card);
        EXPECT_EQ(sell != panel.cards().end(), keeps) << faction;
        if (keeps) {
            EXPECT_FALSE(sell->mybase) << faction;
        }
        // The display cards stay in every faction.
        EXPECT_EQ(panel.shows(), command_panel::content::cards) << faction;
        EXPECT_FALSE(panel.cards().empty()) << faction;
    }
}

} // namespace
} // namespace vx
