/*
 * Plays the ability cards of eight factions' information buildings in simulated battles and checks
 * money, health, cool-downs and visibility. The fixture gives slot 0 the building under test and
 * slot 1 an income building to aim at. A test plays a card through use, which takes the ordinary
 * way, or through force, which hands an edited card straight to the building, and then reads the
 * result from one device's copy or from both. The expected sums start from the 10000 that a player
 * holds at the outset, less the price of the card.
 */
#include "buildings/info/ability_building.h"

#include <gtest/gtest.h>

#include <set>

#include "buildings/info/bomb_planet.h"
#include "buildings/oil/production.h"
#include "core/objects/construct.h"
#include "core/objects/hidden.h"
#include "core/player/money_ai.h"
#include "engine/navigation/navigation.h"
#include "support/battle.h"

namespace vx {
namespace {

// Slot 0 has the building under test, and slot 1 an income building.
struct intelligence : test_battle {
    // The ids are assigned in the body, since put needs a battle that has been built already. Slot
    // 0's pop-up text is caught in message, so that a test can compare what the player was told.
    explicit intelligence(const std::string& own, const std::string& enemy = "us") : test_battle(own, enemy) {
        site = put(0, own + "_information_item", near_flag(0));
        oil = put(1, enemy + "_production_item", near_flag(1));
        (*this)[0].player->show_msg.subscribe((*this)[0], [this](std::string text) { message = text; });
        run_for(0.1s);
    }

    // Returns what use_card reported, not whether the card had an effect. The run of 0.3 s
    // afterwards gives the card time to act on both devices before a test reads them.
    bool use(int nm_card, const std::string& target = {}, vec3 at = {}) {
        const bool sent = use_card(site, nm_card, at, target);
        run_for(0.3s);
        return sent;
    }

    // Past the screen's checks and the greyed face, as a changed client could send it.
    void force(const std::string& from, int nm_card, const std::function<void(strct_card&)>& change = {}) {
        auto& building = get<card_building>(from);
        // The position in the row serves as the card number, so only cards that the row holds can
        // be forced this way. A number without a card has to be given to recivedata directly, as
        // the nz test does.
        strct_card card = building.card_row()[nm_card].command({});
        if (change)
            change(card);
        // The card is handed over whatever its face showed, so what stops it from here on is the
        // building's own handling. Tests rely on this to send greyed cards and false targets.
        building.serverdata(card);
        run_for(0.3s);
    }

    // Works by adding the difference, which may be negative: going from 10000 to 2500 adds -7500,
    // and a target of -500 adds -10500 and leaves the player in debt.
    void set_money(int slot, int amount) {
        (*this)[slot].player->money.add_safe_money(amount - (*this)[slot].money());
    }

    // site and oil are ids rather than pointers, so the same value finds the building's copy on
    // either device and can still be asked for after the building has gone.
    std::string site, oil, message;
};

TEST(theft, takes_at_most_3000_from_the_victim_and_tells_the_thief) {
    // The four cases cover the cap of 3000, a purse below it that is emptied, an empty purse, and
    // a debt. From -500 nothing is taken, and the debt is not raised to zero either.
    for (const auto& [had, taken] : {std::pair{5000, 3000}, {2500, 2500}, {0, 0}, {-500, 0}}) {
        intelligence game("kr");
        game.set_money(1, had);
        game.use(1, game.oil);
        EXPECT_EQ(game[1].money(), had - taken);
        // The kr theft costs 1500, which leaves 8500 of the thief's 10000. With 5000 in the
        // victim's purse the thief ends at 11500.
        EXPECT_EQ(game[0].money(), 8500 + taken);
        EXPECT_EQ(game.message, "مقدار پول هک شده: " + std::to_string(taken));
        // Checked in all four cases, so the income building is disabled even when there was no
        // money to take.
        EXPECT_TRUE(game.get<production>(game.oil, 1).disable_period);
    }
}

TEST(theft, robs_a_computer_player_offline_which_itself_gains_nothing_by_one) {
    test_battle game({.seats = {{"ir"}, {"us"}}, .offline = true});
    // The computer player's money lives in its own money_ai component, not in a player's wallet,
    // so the theft has to find this purse by the owner's net id.
    auto& purse = game[0].world.create("computer").add<money_ai>(game.netid(1)).money;
    purse.add_safe_money(5000);
    const auto site = game.put(0, "ir_information_item", game.near_flag(0));
    const auto oil = game.put(1, "us_production_item", game.near_flag(1));
    game.run_for(0.1s);
    game.use_card(site, 0, {}, oil);
    EXPECT_EQ(purse.get_safe_money(), 2000);
    // 10000 less 1000 for the ir card plus the 3000 stolen. The purse falls by the same 3000, from
    // 5000 to 2000.
    EXPECT_EQ(game[0].money(), 12000);

    const auto their_site = game.put(1, "kr_information_item", game.near_flag(1, 20));
    const auto own_oil = game.put(0, "ir_production_item", game.near_flag(0, 20));
    game.run_for(0.1s);
    // The theft is card 1 in the kr row but card 0 in the ir row, hence the different number here.
    game.use_card(their_site, 1, {}, own_oil);
    EXPECT_EQ(purse.get_safe_money(), 2000);
    // The human player loses 3000 of the 12000, yet the purse stays at 2000: the computer player
    // neither receives the loot nor pays for the card out of it.
    EXPECT_EQ(game[0].money(), 9000);
}

TEST(theft, moves_no_money_under_a_shield_but_still_disables) {
    intelligence game("kr", "ir");
    const auto shield = game.put(1, "ir_anti_air_item", game.near_flag(1, 12));
    game.run_for(0.1s);
    game.use_card(shield, 0);
    game.run_for(12s);
    // Read only after the shield card was played, so that anything this card cost slot 1 is not
    // mistaken for stolen money.
    const int before = game[1].money();
    game.use(1, game.oil);
    EXPECT_EQ(game[1].money(), before);
    // The thief still pays the full 1500 and gets nothing back for it.
    EXPECT_EQ(game[0].money(), 8500);
    EXPECT_TRUE(game.get<production>(game.oil, 1).disable_period);
}

TEST(theft, is_dropped_when_it_names_anything_but_the_victims_income_building) {
    intelligence game("ir");
    const auto own_oil = game.put(0, "ir_production_item", game.near_flag(0, 20));
    const auto their_base = game.put(1, "us_base_item", game.near_flag(1, 20));
    // Each decoy breaks one rule: the first is an income building, but the sender's own, and the
    // second belongs to the victim but is no income building. The card claims the victim as owner
    // both times, so that claim alone must not be enough.
    for (const auto& decoy : {own_oil, their_base})
        game.force(game.site, 0, [&](strct_card& card) {
            card.uid_target = decoy;
            card.target_owner = game.netid(1);
        });
    // Not even the price is gone, so the check of the target comes before payment. Compare the
    // next test, where a target that does not exist at all is paid for.
    EXPECT_EQ(game[0].money(), 10000);
    EXPECT_EQ(game[1].money(), 10000);
}

TEST(intelligence_cards, a_target_that_has_gone_costs_the_card_and_nothing_else) {
    // In the kr row, card 1 is the theft and card 2 the time bomb. Each gets a fresh battle, so
    // that money and cool-downs do not carry over.
    for (const int nm_card : {1, 2}) {
        intelligence game("kr");
        game.force(game.site, nm_card, [&](strct_card& card) {
            // No object has this id, so looking it up finds nothing on either device, much as if
            // the target had been destroyed while the card was on its way.
            card.uid_target = "gone";
            card.target_owner = game.netid(1);
        });
        EXPECT_LT(game[0].money(), 10000);
        EXPECT_EQ(game[1].money(), 10000);
        EXPECT_EQ(game[1].world.find<bomb_planet>(), nullptr);
        // Refused although the target is now a real one: the wasted card has been spent like any
        // other.
        EXPECT_FALSE(game.use(nm_card, game.oil));
    }
}

TEST(intelligence_cards, a_headquarters_move_puts_it_at_the_point_on_every_copy) {
    intelligence game("ir");
    const auto base = game.put(0, "ir_base_item", game.near_flag(0, -25));
    game.run_for(0.1s);
    // The expected position is compared exactly, height of 0.4 included, so the building has to be
    // set on the given point without being snapped to anything.
    const vec3 to = game.flag(0) + vec3(30, 0.4f, 10);
    game.use(4, {}, to);
    for (const int copy : {0, 1})
        EXPECT_EQ((*game[copy].find(base)).position(), to);
}

TEST(intelligence_cards, an_nz_number_without_a_card_is_paid_for_and_guarded_on_its_own) {
    intelligence game("nz");
    auto& own = game.get<card_holder>(game.site);
    // Calls recivedata on the owner's copy alone, with a hand-made card whose number 5 lies
    // outside the row. Price and owner come from the card itself.
    const auto stray = [&] {
        own.recivedata({.owner = game.netid(0), .uid_base = game.site, .nm_card = 5, .cost = 100});
    };
    stray();
    stray();
    // Two cards were received but only 100 was paid, because the first one starts a guard that
    // drops the second.
    EXPECT_EQ(game[0].money(), 10000 - 100);
    // The real cards keep their own guards.
    ASSERT_TRUE(game.use(0));
    // The guard of the stray number does not block card 0, which costs 1000 and is accepted
    // straight away.
    EXPECT_EQ(game[0].money(), 10000 - 100 - 1000);
    game.run_for(2s);
    stray();
    // After another 2 s the stray number's guard has run out, so the third such card is paid for
    // again: 10000 - 2 * 100 - 1000 = 8800.
    EXPECT_EQ(game[0].money(), 10000 - 200 - 1000);
    // Elsewhere such a number is dropped unpaid.
    const auto other = game.put(0, "ir_information_item", game.near_flag(0, 25));
    // An ir building stands for the other factions here. The card carries the same number and
    // cost, and the money stays at 8800.
    game.get<card_holder>(other).recivedata(
        {.owner = game.netid(0), .uid_base = other, .nm_card = 5, .cost = 100});
    EXPECT_EQ(game[0].money(), 10000 - 200 - 1000);
}

TEST(intelligence_cards, a_spy_reads_the_wallet_and_takes_nothing) {
    intelligence game("ir");
    game.set_money(1, 12345);
    game.use(3, game.oil);
    EXPECT_EQ(game.message, "میزان پول دشمن: 12345");
    EXPECT_EQ(game[1].money(), 12345);
    // The ir spy card costs 200. The victim's 12345 was only read, as the check above shows.
    EXPECT_EQ(game[0].money(), 9800);
}

// Spent, the card stays greyed everywhere; where it still comes, it is paid for again and changes nothing.
// Europe's lasers stay usable at a building that stood before (their own test).
TEST(intelligence_cards, a_spent_one_shot_stays_greyed_on_older_and_newer_buildings_alike) {
    const struct {
        std::string faction;
        int nm_card;
        bool paid_again;
    } one_shots[] = {{"ch", 3, true}, {"us", 1, true}, {"tr", 0, false}, {"tr", 1, false}};
    // The older building stands before the card is played and the newer one is placed afterwards,
    // so the spent state must reach both kinds and cannot be kept in the building that played it.
    for (const auto& [faction, nm_card, paid_again] : one_shots) {
        SCOPED_TRACE(faction);
        intelligence game(faction);
        const auto older = game.put(0, faction + "_information_item", game.near_flag(0, 20));
        game.use(nm_card);
        const int left = game[0].money();
        // The price is measured instead of written down, so the same arithmetic serves all four
        // cards.
        const int price = 10000 - left;
        EXPECT_GT(price, 0);
        // Taken after the first use, so a rise in maximum health from the us card is already in
        // it. A repeat that raised it once more would show up at the end of the test.
        const float strengthened = game.get<health>(older).max_health;

        const auto newer = game.put(0, faction + "_information_item", game.near_flag(0, -20));
        game.run_for(21s);
        for (const auto& each : {game.site, older, newer}) {
            // The mark is read on the other player's device, while the card is forced on the
            // sender's.
            EXPECT_TRUE(game.get<card_building>(each, 1).card_row()[nm_card].choosed);
            game.force(each, nm_card);
        }
        // Three buildings each sent the card once more. Where it is paid again, three further
        // prices are gone; the two tr cards are dropped before payment and leave the money as it
        // was.
        EXPECT_EQ(game[0].money(), paid_again ? left - 3 * price : left);
        EXPECT_EQ(game.get<health>(older).max_health, strengthened);
    }
}

TEST(intelligence_cards, israeli_mercenaries_hired_once_are_paid_for_again_and_greyed_only_without_a_period) {
    intelligence game("is");
    const auto older = game.put(0, "is_information_item", game.near_flag(0, 20));
    game.use(2);
    EXPECT_EQ(game[0].money(), 10000 - 2000);
    // The hire is recorded with the player and not in the building, which is why a building that
    // never played the card shows it greyed as well.
    EXPECT_TRUE(game[0].player->data_saver(game.netid(0)).have_mozdoor);
    game.run_for(3s);
    EXPECT_TRUE(game.get<card_building>(older).card_row()[2].choosed);
    game.force(older, 2);
    // The forced repeat is charged another 2000 although the mercenaries are already hired.
    EXPECT_EQ(game[0].money(), 10000 - 4000);

    // With a period of its own the row draws it usable again.
    game[0].settings.set_chksum("is_information_timecard2", 20, false);
    // Placed after the period was set, so this building's row is the one that takes the 20 into
    // account.
    const auto newer = game.put(0, "is_information_item", game.near_flag(0, -20));
    game.run_for(0.5s);
    EXPECT_FALSE(game.get<card_building>(newer).card_row()[2].choosed);
    EXPECT_TRUE(game.use_card(newer, 2));
    game.run_for(0.3s);
    // The third payment of 2000. The hire still stands, so it is the period alone that made the
    // card playable again.
    EXPECT_EQ(game[0].money(), 10000 - 6000);
}

TEST(intelligence_cards, a_perk_returns_with_the_next_building) {
    intelligence game("tr");
    // Asks the other player's device whether slot 0 has the ability, so that each check also
    // covers the ability's way across to it.
    const auto has_bounty = [&] {
        return game[1].player->all_objs.has_ability(game.netid(0), ability::save_money);
    };
    game.use(1);
    EXPECT_TRUE(has_bounty());
    // 1000 is far more health than the building has, so it is destroyed and the perk must go with
    // it.
    game.get<health>(game.site).act_damage(1000, game.netid(1));
    game.run_for(0.3s);
    EXPECT_FALSE(has_bounty());
    game.put(0, "tr_information_item", game.near_flag(0));
    game.run_for(0.1s);
    // No card is played after the new building is placed: having bought the perk once is enough to
    // bring it back.
    EXPECT_TRUE(has_bounty());
}

TEST(intelligence_cards, a_forced_sale_pays_the_seller_half_and_refuses_what_is_not_standing) {
    intelligence game("eu", "ru");
    game[0].player->panel.chk_ui_item();
    // The card goes out without any target. It is dropped unpaid, but the building's row is opened
    // on the panel all the same.
    game.force(game.site, 1);
    EXPECT_EQ(game[0].money(), 10000);
    EXPECT_EQ(game[0].player->panel.source(), &game.get<card_building>(game.site)) << "the row opens";

    // Nor one that nobody owns.
    const auto stray = game.put(1, "ru_production_item", game.near_flag(1, -20));
    // The owner is cleared on every device and in the card too, so the card and the object agree.
    // Only the rule that a target needs an owner can refuse the sale.
    for (auto& each : game.devices)
        each->find(stray)->uid.owner.clear();
    game.force(game.site, 1, [&](strct_card& card) {
        card.uid_target = stray;
        card.target_owner.clear();
    });
    EXPECT_EQ(game[0].money(), 10000);
    for (auto& each : game.devices)
        EXPECT_TRUE(each->find(stray)->built());

    game.run_for(0.1s);
    const auto dear = game.put(1, "ru_information_item", game.near_flag(1, 20));
    game.use(1, dear);
    game.run_for(16s);
    EXPECT_FALSE(game[0].find(dear) || game[1].find(dear));
    // The card costs 2000, leaving 8000, and the one who forced the sale receives 1500 as his
    // half.
    EXPECT_EQ(game[0].money(), 8000 + 1500);
    // The building's owner loses it and is paid nothing.
    EXPECT_EQ(game[1].money(), 10000);
}

// The first protection to end takes every sale mark with it; the theft marks stay with the later one.
TEST(intelligence_cards, an_ending_protection_clears_every_sale_mark_and_only_its_own_theft_marks) {
    intelligence game("eu", "eu");
    const auto second = game.put(0, "eu_information_item", game.near_flag(0, 20));
    const auto own_oil = game.put(0, "eu_production_item", game.near_flag(0, -20));
    game.use(2);
    game.run_for(10s);
    game.use_card(second, 2);
    // The first card was played at about 0 s and the second at about 10.3 s. This run ends near
    // 34.3 s, with both protections still in force.
    game.run_for(24s);
    for (std::size_t device = 0; device < 2; ++device) {
        EXPECT_TRUE(game.get<production>(own_oil, device).AntiHack);
        EXPECT_TRUE(game.get<construct>(own_oil, device).protected_anti_sell);
    }
    // At about 36.3 s the first protection has ended and the second has some ten seconds left. The
    // sale mark is gone although the second still runs, while AntiHack holds on.
    game.run_for(2s);
    for (std::size_t device = 0; device < 2; ++device) {
        EXPECT_TRUE(game.get<production>(own_oil, device).AntiHack);
        EXPECT_FALSE(game.get<construct>(own_oil, device).protected_anti_sell);
    }
    // At about 46.3 s the second one has ended too, and the theft mark goes with it.
    game.run_for(10s);
    EXPECT_FALSE(game.get<production>(own_oil).AntiHack);

    // A building placed under a protection is guarded by the next one only.
    const auto later = game.put(0, "eu_production_item", game.near_flag(0, -35));
    EXPECT_FALSE(game.get<production>(later).AntiHack);
}

TEST(intelligence_cards, a_time_bomb_explodes_after_30_seconds_unless_its_building_has_gone) {
    for (const bool sold : {false, true}) {
        intelligence game("kr");
        // The neighbour stands 11 from the flag where the income building is, so the blast reaches
        // it. It serves as the gauge, since the bombed building itself may be sold.
        const auto neighbour = game.put(1, "us_base_item", game.near_flag(1, 11));
        const float full = game.get<health>(neighbour).max_health;
        game.use(2, game.oil);
        EXPECT_EQ(game[1].world.find<bomb_planet>()->remaining(), 30s);
        // The sale is started on each copy directly and not by a card, so both devices have to be
        // told.
        for (const int copy : {0, 1})
            if (sold)
                game.get<construct>(game.oil, copy).start_sell();
        // With the 0.3 s that use has run already, this ends at about 29.8 s, just short of the
        // explosion. The next half second leads past 30 s, and an unsold building's bomb then
        // costs the neighbour 300 health.
        game.run_for(29.5s);
        EXPECT_EQ(game.get<health>(neighbour).current_health, full);
        game.run_for(0.5s);
        for (const int copy : {0, 1})
            EXPECT_EQ(game.get<health>(neighbour, copy).current_health, sold ? full : full - 300);
    }
}

TEST(intelligence_cards, a_blackout_takes_enemy_anti_air_in_its_circle_but_not_that_of_kr) {
    intelligence game("is");
    // Only the first site meets every condition. Each of the others fails one: it is of the kr
    // faction, stands 50 away and so outside the circle, belongs to the player of the card, or is
    // no anti-air at all.
    const std::pair<std::string, bool> sites[] = {
        {game.put(1, "ir_anti_air_item", game.near_flag(1, 15)), true},
        {game.put(1, "kr_anti_air_item", game.near_flag(1, -15)), false},
        {game.put(1, "us_anti_air_item", game.near_flag(1, 50)), false},
        {game.put(0, "ir_anti_air_item", game.near_flag(1, 0, 15)), false},
        {game.oil, false},
    };
    game.use(1, {}, game.flag(1));
    // Read on the device of the player who was hit, where the disabling has to take effect.
    for (const auto& [id, disabled] : sites)
        EXPECT_EQ(game.get<card_building>(id, 1).disable_period, disabled) << id;
}

TEST(intelligence_cards, health_is_raised_cut_and_mended_on_every_copy) {
    intelligence game("us", "ch");
    const auto doctor = game.put(1, "ch_information_item", game.near_flag(1, 20));
    const auto share = [&](int copy) {
        const auto& state = game.get<health>(game.oil, copy);
        return state.current_health / state.max_health;
    };
    game.use(1);
    EXPECT_EQ(game.get<health>(game.site, 1).max_health, 375);
    game.use(2, game.oil);
    EXPECT_EQ(share(1), 0.5f);

    // Brings both copies from a half down to a tenth of full health, alike on each device so that
    // they do not drift apart.
    for (const int copy : {0, 1})
        game.get<health>(game.oil, copy).current_health /= 5;
    game.use_card(doctor, 2, {}, game.oil);
    game.run_for(0.3s);
    // Mending takes the building from 0.1 to 0.8. Starting this low keeps the result below full
    // health, where a limit could hide how much was added.
    EXPECT_FLOAT_EQ(share(0), 0.8f);
}

TEST(intelligence_cards, the_paid_card_opens_the_row_before_its_action_and_cools_on_the_owners_copy) {
    intelligence game("us");
    auto& panel = game[0].player->panel;
    std::vector<float> health_when_shown;
    // Notes the target's health each time the panel changes while showing cards. The first entry
    // then tells whether the row opened before the action, and the last that it was drawn again
    // after it.
    panel.on_changed.subscribe(game[0], [&] {
        if (panel.shows() == command_panel::content::cards)
            health_when_shown.push_back(game.get<health>(game.oil).current_health);
    });
    const float full = game.get<health>(game.oil).current_health;
    game.use(2, game.oil);
    // front and back on an empty vector are undefined, so the test has to stop here if the row was
    // not shown.
    ASSERT_FALSE(health_when_shown.empty());
    EXPECT_EQ(health_when_shown.front(), full) << "the row opens as soon as the card is paid";
    EXPECT_EQ(health_when_shown.back(), full / 2);

    EXPECT_FALSE(game.get<card_building>(game.site).allcard[2].canuse);
    EXPECT_TRUE(game.get<card_building>(game.site, 1).allcard[2].canuse) << "it cools where it was played";
}

// The reveal and the hiding cool everywhere; the theft, the spying and the move only where they were
// played, and in a computer player's building, which keeps that player's cool-downs.
TEST(intelligence_cards, the_iran_cards_cool_on_the_copies_that_their_rules_name) {
    intelligence game("ir");
    // The entry at each position of aims belongs to the card of that number: the theft, the
    // reveal, the hiding, the spying and the move. No headquarters is placed in this test, yet
    // card 4 is accepted and cools.
    const vec3 spot = game.near_flag(0, -25).position;
    const std::vector<std::pair<std::string, vec3>> aims = {
        {game.oil, {}}, {{}, game.flag(1)}, {{}, {}}, {game.oil, {}}, {{}, spot}};
    for (int nm_card = 0; nm_card < 5; ++nm_card)
        ASSERT_TRUE(game.use(nm_card, aims[nm_card].first, aims[nm_card].second)) << nm_card;
    for (int nm_card = 0; nm_card < 5; ++nm_card) {
        EXPECT_FALSE(game.get<card_building>(game.site, 0).allcard[nm_card].canuse) << nm_card;
        // Only cards 1 and 2 may be cooling on the other device; 0, 3 and 4 must still be usable
        // there.
        EXPECT_EQ(game.get<card_building>(game.site, 1).allcard[nm_card].canuse, nm_card != 1 && nm_card != 2)
            << nm_card;
    }

    test_battle offline({.seats = {{"us"}, {"ir"}}, .offline = true});
    offline[0].world.create("computer").add<money_ai>(offline.netid(1));
    const auto theirs = offline.put(1, "ir_information_item", offline.near_flag(1));
    const auto oil = offline.put(0, "us_production_item", offline.near_flag(0));
    offline.run_for(0.1s);
    auto& building = offline.get<card_building>(theirs);
    // The card goes straight to the computer player's building, as no second device exists to send
    // it. The building must cool even though the local player does not own it.
    building.recivedata(building.card_row()[0].command({}, offline[0].find(oil)));
    EXPECT_FALSE(building.allcard[0].canuse);
}

// The same for the other factions. (The cards that cool for 0 s by default show neither.)
TEST(intelligence_cards, each_card_cools_on_the_copies_that_its_building_gives) {
    enum aim { none, income, own, spot };
    struct row {
        std::string faction;
        int nm_card;
        aim at;
        bool on_every_copy;
    };
    const row cards[] = {
        {"ch", 0, income, false}, {"ch", 1, spot, false}, {"ch", 2, own, false},    {"us", 2, income, false},
        {"tr", 3, spot, true},    {"nz", 0, none, false}, {"nz", 1, none, true},    {"nz", 2, spot, false},
        {"eu", 1, income, true},  {"eu", 2, none, true},  {"is", 0, income, false}, {"is", 1, spot, false},
        {"is", 3, none, false},   {"kr", 0, spot, true},  {"kr", 1, income, false}, {"kr", 2, income, false},
        {"kr", 3, none, true},
    };
    for (const auto& [faction, nm_card, at, on_every_copy] : cards) {
        // A fresh battle for each row keeps one card's cool-down and price away from the next. The
        // trace names the faction and card when a check fails.
        SCOPED_TRACE(faction + " " + std::to_string(nm_card));
        intelligence game(faction);
        // income aims at the enemy building and own at the site itself. spot gives a point and no
        // target, and none gives neither.
        const std::string target = at == income ? game.oil : at == own ? game.site : std::string();
        const vec3 point = at == spot ? game.near_flag(0, -25).position : vec3{};
        ASSERT_TRUE(game.use(nm_card, target, point));
        EXPECT_FALSE(game.get<card_building>(game.site).allcard[nm_card].canuse);
        EXPECT_EQ(game.get<card_building>(game.site, 1).allcard[nm_card].canuse, !on_every_copy);
    }
}

// The headquarters' move shows the room that it needs.
TEST(intelligence_cards, only_the_cards_that_reach_an_area_draw_its_ring) {
    const std::pair<std::string, std::set<int>> ringed[] = {{"ir", {1, 4}}, {"ch", {1}}, {"us", {}},
                                                            {"tr", {}},     {"nz", {2}}, {"eu", {}},
                                                            {"is", {1}},    {"kr", {0}}};
    for (const auto& [faction, cards] : ringed) {
        intelligence game(faction);
        const auto row = game.get<card_building>(game.site).card_row();
        // Compares by the number on the face and not by its position in the row. A size of zero
        // counts as no ring.
        for (const card_face& face : row)
            EXPECT_EQ(face.size_action() > 0, cards.contains(face.nmcard)) << faction << ' ' << face.nmcard;
    }
}

TEST(intelligence_cards, a_reveal_falls_on_the_nearest_flag_and_spares_hidden_anti_air) {
    intelligence game("ch", "ir");
    const auto their_site = game.put(1, "ir_information_item", game.near_flag(1, 20));
    const auto guard = game.put(1, "ir_anti_air_item", game.near_flag(1, -20));
    game.run_for(0.1s);
    // The hiding is played before the reveal, so that the guard is already hidden when the reveal
    // falls.
    game.use_card(their_site, 2);
    // The point lies 55 hundredths of the way from flag 0 to flag 1, a little nearer to flag 1.
    // The reveal must therefore work at flag 1, where the income building stands.
    game.use(1, {}, glm::mix(game.flag(0), game.flag(1), 0.55f));
    EXPECT_TRUE(game.get<hidden>(game.oil).visible());
    EXPECT_FALSE(game.get<hidden>(guard).visible());
    game.run_for(36s);
    // The guard was spared only for a time: after 36 s it is seen like the rest.
    EXPECT_TRUE(game.get<hidden>(guard).visible());
}

TEST(intelligence_cards, a_moved_headquarters_takes_its_obstacle_along) {
    intelligence game("ir");
    const vec3 from = game.near_flag(0, 25).position, to = game.near_flag(0, -25).position;
    const auto base = game.put(0, "ir_base_item", {from});
    game.run_for(0.1s);
    game.use(4, {}, to);
    EXPECT_EQ(game[1].find(base)->position(), to);
    // Asks the other player's navigation, since each device keeps obstacles of its own. The old
    // place must be walkable again and the new one blocked, with a search radius of only 1.
    auto& paths = *game[1].world.find<navigation>();
    EXPECT_TRUE(paths.nearest_point(from, 1, nav_area::ground));
    EXPECT_FALSE(paths.nearest_point(to, 1, nav_area::ground));
}

TEST(intelligence_cards, a_hijacked_aircraft_starts_over_the_flag_and_can_be_shot_down) {
    intelligence game("tr");
    game.use(3, game.oil, game.flag(1));
    // The newest object in the other device's list is taken to be the aircraft, so nothing else
    // may be created after the card.
    strct_obj_base& aircraft = *game[1].player->all_objs.all().back();
    ASSERT_TRUE(aircraft.is(unit_type::dron));
    // The start is 15 above the player's own flag. The margin of 6 leaves room for what it has
    // flown since the card was played.
    EXPECT_LT(glm::distance(aircraft.position(), game.flag(0) + axis::up * 15.f), 6);

    // A copy of the id, because the reference above is of no use once the aircraft is destroyed.
    const std::string id = aircraft.uid.id;
    game.run_for(2s);
    game[0].find(id)->myhealth->act_damage(1000, game.netid(1));
    game.run_for(1s);
    EXPECT_FALSE(game[0].find(id) || game[1].find(id));
}

TEST(intelligence_cards, a_helicopter_card_makes_only_a_model_that_exists) {
    intelligence game("is");
    // Model number 1 does not exist for this card, which is refused before the price is taken.
    game.force(game.site, 4, [](strct_card& card) { card.nm_aircraft = 1; });
    EXPECT_EQ(game[0].money(), 10000);
    // A fixed id in place of the generated one lets the test find the helicopter on the other
    // device. The card costs 900.
    game.force(game.site, 4, [](strct_card& card) { card.created_uid = "helicopter"; });
    EXPECT_EQ(game[0].money(), 9100);
    EXPECT_TRUE(game.get<strct_obj_base>("helicopter", 1).is(unit_type::heli));
}

} // namespace
} // namespace vx
