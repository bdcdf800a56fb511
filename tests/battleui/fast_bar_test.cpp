#include "battleui/fast_bar/fast_action_buttons.h"
#include "battleui/fast_bar/fast_bar.h"
#include "buildings/card_building.h"
#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/objects/construct.h"
#include "support/airfield.h"
#include "support/battle.h"

namespace vx {
namespace {

using testing::ElementsAre;

std::vector<card_face> bar_of(test_battle& game, std::string_view building) {
    const catalogue& items = test_content().items;
    for (const auto& bar : read_fast_bars(items, *items.faction(game[0].match.nm_country)))
        if (bar.building->id == building)
            return bar.cards(*game[0].player);
    throw std::runtime_error("there is no such bar");
}

void use(test_battle& game, const card_face& face) {
    face.mybase->serverdata(face.command(game.flag(1)));
    game.run_for(0.2s);
}

TEST(fast_bar, every_bar_of_every_faction_reads_its_building) {
    for (const auto& faction : test_content().items.factions()) {
        test_battle game({.seats = {{faction.code}, {"us"}}, .offline = true});
        float x = -45;
        for (const auto& bar : read_fast_bars(test_content().items, faction)) {
            EXPECT_TRUE(bar.cards(*game[0].player).empty());
            game.put(0, bar.building->id, game.near_flag(0, x += 25));
            // Nothing stands ready on a new deck, and a battery may have no gun yet.
            const bool may_be_empty = bar.lists == fast_bar::kind::air || bar.lists == fast_bar::kind::toggle;
            EXPECT_TRUE(!bar.cards(*game[0].player).empty() || may_be_empty) << bar.building->id;
        }
    }
}

TEST(fast_bar, each_missile_leaves_another_site_and_only_own_ready_sites_count) {
    test_battle game("ir", "ir");
    std::vector<std::string> sites;
    for (const float x : {-40, -20, 0, 20, 40})
        sites.push_back(game.put(0, "ir_missile_item", game.near_flag(0, x)));
    game.put(1, "ir_missile_item", game.near_flag(1));
    game.get<card_building>(sites[0]).disable_for_time(60s);
    game.get<construct>(sites[4]).start_sell();

    for (int left = 3; left > 0; --left) {
        const auto row = bar_of(game, "ir_missile_item");
        ASSERT_EQ(row.size(), 2u) << "only the unlimited missiles are in stock";
        EXPECT_EQ(row[0].txt_cost, std::to_string(left));
        EXPECT_EQ(row[0].mybase->myuid().id, sites[4 - left]);
        use(game, row[0]);
    }
    EXPECT_TRUE(bar_of(game, "ir_missile_item").empty());
}

// Two sites, the first of which is not ready as a whole, or has only the slot's own card cooling down.
TEST(fast_bar, a_missile_slot_reads_the_sites_readiness_or_its_cards_cool_down_as_its_faction_says) {
    const struct {
        const char *faction, *site;
        bool site_ready;
        int cooling; // the first site's card that cools down, or -1
        int slot;
        bool wired_to_first;
        int count;
    } cases[] = {
        {"ir", "ir_missile_item", false, -1, -1, false, 1},
        {"ir", "ir_missile_item", true, -2, -2, true, 2},
        {"kr", "kr_missile_item", true, -2, -2, false, 1},
        {"is", "is_missile_item", false, -1, -1, true, 2},
        {"ru", "ru_information_item", true, 0, 0, false, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.faction);
        test_battle game(each.faction, "us");
        const std::string first = game.put(0, each.site, game.near_flag(0, -20));
        game.put(0, each.site, game.near_flag(0, 20));
        const auto before = bar_of(game, each.site);
        ASSERT_FALSE(before.empty());
        // -1: the bar's first slot; -2: the first slot's card on the first site.
        const int slot = each.slot >= 0 ? each.slot : before.front().nmcard;
        auto& site = game.get<card_building>(first);
        site.can_use = each.site_ready;
        if (each.cooling != -1)
            site.allcard[slot].canuse = false;
        const auto row = bar_of(game, each.site);
        const auto card = std::ranges::find(row, slot, &card_face::nmcard);
        ASSERT_NE(card, row.end());
        EXPECT_EQ(card->mybase->myuid().id == first, each.wired_to_first);
        EXPECT_EQ(card->txt_cost, std::to_string(each.count));
    }
}

TEST(fast_bar, every_missile_bar_offers_the_unlimited_missiles_with_no_stock_at_all) {
    const catalogue& items = test_content().items;
    for (const auto& faction : items.factions())
        for (const auto& bar : read_fast_bars(items, faction)) {
            if (bar.lists != fast_bar::kind::missile)
                continue;
            test_battle game({.seats = {{faction.code}, {"us"}}});
            game.put(0, bar.building->id, game.near_flag(0));
            std::vector<std::string> unlimited, offered;
            for (const auto* missile : bar.building->products_of(entry_kind::missile))
                if (myfunc_helper::find_missile_unlimited(game[0].settings, missile->base_key))
                    unlimited.push_back(missile->name);
            for (const auto& face : bar.cards(*game[0].player))
                if (face.txt_count_missile == "∞")
                    offered.push_back(face.card.name);
            // Missiles that wait for another building have none to offer yet.
            if (bar.building->data["missiles_need"])
                unlimited.clear();
            else
                EXPECT_FALSE(unlimited.empty()) << bar.building->id;
            EXPECT_EQ(offered, unlimited) << bar.building->id;
        }
}

TEST(fast_bar, an_ability_goes_to_the_last_building_that_can_use_it) {
    test_battle game;
    const auto first = game.put(0, "ir_information_item", game.near_flag(0));
    const auto second = game.put(0, "ir_information_item", game.near_flag(0, 25));
    const auto reveal = [&] { return bar_of(game, "ir_information_item")[1]; };
    // The count is written into the card's timer.
    EXPECT_EQ(reveal().txt_timer, "2");
    EXPECT_EQ(reveal().txt_count_missile, "");
    EXPECT_EQ(reveal().mybase->myuid().id, second);
    use(game, reveal());
    EXPECT_EQ(reveal().txt_timer, "1");
    EXPECT_EQ(reveal().mybase->myuid().id, first);
}

TEST(fast_bar, aircraft_of_one_model_share_a_card_that_launches_one_of_them) {
    test_battle game("us", "ir");
    for (const float x : {-20, 20})
        game.use_card(game.put(0, "us_airport_usa_item", game.near_flag(0, x)), 0);
    game.run_for(3s);
    // The count stands where the price would, but each sortie is paid all the same.
    for (const char* count : {"2", "1"}) {
        const auto row = bar_of(game, "us_airport_usa_item");
        ASSERT_THAT(row, ElementsAre(testing::Field(&card_face::txt_cost, count)));
        const int money = game[0].money();
        use(game, row[0]);
        EXPECT_EQ(money - game[0].money(), 700);
    }
    EXPECT_TRUE(bar_of(game, "us_airport_usa_item").empty());
}

// Only the ch battery's card is used up while its gun reloads, the stop card too.
TEST(fast_bar, a_battery_card_is_used_up_while_its_gun_reloads_where_the_faction_says_so) {
    for (const auto& [building, fit_card, greyed] :
         {std::tuple("ch_artilary_item", 1, true), std::tuple("nz_artilary_item", -1, false)}) {
        test_battle game(std::string(building).substr(0, 2), "us");
        const auto site = game.put(0, building, game.near_flag(0));
        if (fit_card >= 0) {
            game.use_card(site, fit_card);
            game.run_for(0.2s);
            ASSERT_EQ(bar_of(game, building).size(), 1u);
            EXPECT_TRUE(bar_of(game, building)[0].choosed) << "the new gun is still being fitted";
            game.run_for(5s);
        }
        const card_face fire = bar_of(game, building).at(0);
        EXPECT_FALSE(fire.choosed) << building;
        use(game, fire);
        game.run_for(3s);
        const card_face stop = bar_of(game, building).at(0);
        EXPECT_NE(stop.nmcard, fire.nmcard) << building;
        EXPECT_EQ(stop.choosed, greyed) << building;
    }
}

// A refused fast card leaves the bar waiting: the next card that a site carries out, fast or not, rebuilds
// it.
TEST(fast_bar, a_refused_card_leaves_the_bar_waiting_for_the_next_card_carried_out) {
    test_battle game;
    const auto site = game.put(0, "ir_missile_item", game.near_flag(0));
    command_panel& panel = game[0].player->panel;
    const card_face face = bar_of(game, "ir_missile_item")[0];
    game.get<card_building>(site).disable_for_time(5s);
    panel.fast_action_activated = true;
    use(game, face);
    EXPECT_TRUE(panel.fast_action_activated) << "a disabled site sends nothing";
    game.run_for(6s);
    use(game, face);
    EXPECT_FALSE(panel.fast_action_activated);
}

TEST(fast_bar, the_building_that_carried_a_card_out_rebuilds_its_own_bar_and_a_unit_none) {
    test_battle game;
    const auto site = game.put(0, "ir_missile_item", game.near_flag(0));
    game.put(0, "ir_information_item", game.near_flag(0, 25));
    const auto tank = game.put(0, "ir_t_karar", game.near_flag(0, -25));
    command_panel& panel = game[0].player->panel;
    const fast_action_buttons buttons(*game[0].player);

    // The intelligence bar is open when a missile card from the missile bar comes back.
    panel.show_fast_bar(bar_of(game, "ir_information_item"));
    panel.fast_action_activated = true;
    use(game, bar_of(game, "ir_missile_item")[0]);
    EXPECT_FALSE(panel.fast_action_activated);
    ASSERT_EQ(panel.shows(), command_panel::content::fast_bar);
    EXPECT_THAT(panel.cards(), testing::Each(testing::Field(&card_face::is_fast_action, true)));
    EXPECT_TRUE(std::ranges::all_of(panel.cards(), [&](const card_face& each) {
        return each.mybase->myuid().id == site;
    })) << "the missile bar, rebuilt with the site cooling down";

    panel.show_fast_bar(bar_of(game, "ir_information_item"));
    const auto shown = panel.cards().size();
    panel.fast_action_activated = true;
    game.use_card(tank, 0, game.near_flag(0, -25, 20).position);
    game.run_for(0.2s);
    EXPECT_FALSE(panel.fast_action_activated);
    EXPECT_EQ(panel.cards().size(), shown);
    EXPECT_EQ(panel.cards()[0].mybase->myuid().id, bar_of(game, "ir_information_item")[0].mybase->myuid().id);
}

// A building without a bar of its own leaves a waiting fast card waiting, on a screen with fast bars.
TEST(fast_bar, only_a_building_with_a_bar_brings_a_waiting_fast_card_home) {
    test_battle game;
    const auto income = game.put(0, "ir_production_item", game.near_flag(0, 25));
    game.put(0, "ir_missile_item", game.near_flag(0));
    command_panel& panel = game[0].player->panel;
    const fast_action_buttons buttons(*game[0].player);
    game.run_for(1s);

    panel.fast_action_activated = true;
    game.use_card(income, 0, game.near_flag(0, 25).position);
    game.run_for(0.2s);
    EXPECT_TRUE(panel.fast_action_activated) << "an income building answers for no fast card";
    const card_face missile = bar_of(game, "ir_missile_item")[0];
    use(game, missile);
    EXPECT_FALSE(panel.fast_action_activated);
    EXPECT_EQ(panel.shows(), command_panel::content::fast_bar);

    // The same card again, while the site re-arms: the site refuses it as it arrives.
    panel.fast_action_activated = true;
    use(game, missile);
    EXPECT_TRUE(panel.fast_action_activated);
}

TEST(fast_bar, the_ru_satellite_card_draws_the_reach_of_its_reveal) {
    test_battle game("ru", "us");
    game.put(0, "ru_information_item", game.near_flag(0));
    const auto row = bar_of(game, "ru_information_item");
    ASSERT_EQ(row.size(), 1u) << "no atomic plant yet";
    EXPECT_EQ(row[0].nmcard, 0);
    EXPECT_EQ(row[0].size_action(), game[0].settings.GetFloat("ru_information_shower_radius", 0));
    EXPECT_GT(row[0].size_action(), 0);
}

TEST(fast_bar, a_drone_card_draws_its_ring_only_on_the_bars_that_call_for_one) {
    for (const auto& [faction, ringed] : {std::pair{"ch", false}, {"nz", true}}) {
        test_battle game(faction, "us");
        const auto& items = test_content().items;
        const auto airport = items.faction(faction)->building(building_role::airport)->id;
        const auto home = game.put(0, airport, game.near_flag(0));
        game.use_card(home, 0);
        game.run_for(3s);
        const auto row = bar_of(game, airport);
        ASSERT_FALSE(row.empty()) << faction;
        EXPECT_EQ(!row[0].card.key_size_action.empty(), ringed) << faction;
    }
}

// The bar shows a parked aircraft's load as it stands, by its first weapon: a spent one with its own stock,
// and nothing re-armed. Its ring is that weapon's damage reach alone, or the fixed ring of the ir decks.
// Builds an aircraft of this model, armed with this weapon, in the airfield's first aircraft shelter; gives
// its id and the weapon's number.
std::pair<std::string, int> park(airfield& battle, const char* model_id, const char* weapon_id) {
    const auto& items = test_content().items;
    const auto& deck = battle.deck();
    const auto shelter = std::ranges::find(deck.places, deck_place::kind::aircraft,
                                           [](const strct_pos_airport& p) { return p.plan.holds; });
    const auto& models = shelter->plan.list_model;
    const int model = int(std::ranges::find(models, items.find(model_id)) - models.begin());
    const auto& weapons = models[model]->weapons;
    const int weapon = int(std::ranges::find(weapons, items.find(weapon_id)) - weapons.begin());
    battle.set(items.find(weapon_id)->stock_key, 1);
    return {battle.build(shelter->plan.nm_card, model, weapon), weapon};
}

TEST(fast_bar, an_aircraft_card_shows_its_first_weapon_as_loaded_and_rings_its_damage) {
    const struct {
        const char *faction, *model, *weapon;
        int stock_after;
        float ring; // on the bar, where the aircraft's own row may differ
    } cases[] = {
        {"ir", "ir_f14", "kosar", 0, 2 + 4 * 1},
        {"ir", "ir_saeqe", "hydra", 3, 5},
        {"eu", "eu_typhone", "storm_shadow", 1, 2 + 3 * 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.model);
        airfield battle(each.faction);
        const auto& items = test_content().items;
        battle.set(std::string(each.model) + "_radius_damage", 2);
        battle.set(std::string(each.weapon) + "_ability_radius_damage_" + each.model, 1);
        const auto [jet, weapon] = park(battle, each.model, each.weapon);
        battle.set(items.find(each.weapon)->stock_key, each.stock_after);

        const auto row = bar_of(battle, battle.holder().entry().item->id);
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].pic_missile_airplane, items.find(each.weapon)->model);
        EXPECT_EQ(row[0].txt_count_missile, std::to_string(each.stock_after));
        EXPECT_THAT(row[0].list_missile, testing::Each(weapon));
        EXPECT_FLOAT_EQ(row[0].size_action(), each.ring);
        EXPECT_THAT(battle.get<air_craft>(jet).missile_loaded(), testing::Each(weapon)) << "not re-armed";
    }
}

// The ir bar tells an unlimited weapon by the weapon's setting; the others by its record, whatever the
// setting says.
TEST(fast_bar, only_the_ir_aircraft_card_shows_its_weapon_unlimited_by_the_setting) {
    const struct {
        const char *faction, *model, *weapon;
    } cases[] = {{"ir", "ir_f14", "kosar"}, {"eu", "eu_typhone", "storm_shadow"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.faction);
        airfield battle(each.faction);
        const catalogue_entry& weapon = *test_content().items.find(each.weapon);
        ASSERT_FALSE(weapon.unlimited);
        park(battle, each.model, each.weapon);
        battle.set(weapon.stock_key, 3);
        const auto count = [&] {
            const auto row = bar_of(battle, battle.holder().entry().item->id);
            return row.size() == 1 ? row[0].txt_count_missile : "no card";
        };
        const bool by_setting = std::string_view(each.faction) == "ir";
        battle.set(weapon.base_key + "_is_unlimited", 1);
        EXPECT_EQ(count(), by_setting ? "∞" : "3");
        battle.set(weapon.base_key + "_is_unlimited", 0);
        EXPECT_EQ(count(), "3");
    }
}

// The is bar offers a slot's card by the launcher's own flag and counts its sites by the setting; a bar that
// is drawn while a missile is spent leaves that card ready, so the missile is back once it is in stock.
TEST(fast_bar, the_is_missile_bar_offers_by_the_launchers_flag_and_counts_by_the_setting) {
    test_battle game("is", "us");
    game.put(0, "is_missile_item", game.near_flag(0));
    auto& settings = game[0].settings;
    const auto slot = [&](int k) {
        const auto row = bar_of(game, "is_missile_item");
        const auto found = std::ranges::find(row, k, &card_face::nmcard);
        return found == row.end() ? std::optional<card_face>() : *found;
    };
    constexpr int j1 = 0, j2 = 1;
    settings.set_chksum("is_j1_is_unlimited", 0);
    settings.set_chksum("is_missile_gcount_j1", 0);
    ASSERT_TRUE(slot(j1)) << "its launcher is unlimited";
    EXPECT_EQ(slot(j1)->txt_count_missile, "0");
    EXPECT_EQ(slot(j1)->txt_cost, "0") << "not counted: the setting gives it no stock";

    settings.set_chksum("is_missile_gcount_j2", 0);
    EXPECT_FALSE(slot(j2));
    settings.set_chksum("is_j2_is_unlimited", 1);
    EXPECT_FALSE(slot(j2)) << "unlimited by the setting alone";
    settings.set_chksum("is_j2_is_unlimited", 0);
    settings.set_chksum("is_missile_gcount_j2", 2);
    ASSERT_TRUE(slot(j2)) << "in stock again, and not marked spent by the bar";
    EXPECT_EQ(slot(j2)->txt_count_missile, "2");
    EXPECT_EQ(slot(j2)->txt_cost, "1");
}

// Two sites, the first of which has one card cooling down: the other site gives that card, after the
// first site's.
TEST(fast_bar, missile_cards_stand_in_the_order_in_which_the_sites_give_them) {
    for (const auto& [faction, site, cooling] :
         {std::tuple("ru", "ru_information_item", 0), std::tuple("kr", "kr_missile_item", 0)}) {
        SCOPED_TRACE(faction);
        test_battle game(faction, "us");
        if (std::string_view(faction) == "ru")
            game.put(0, "ru_atomic_item", game.near_flag(0, 0, 25));
        const std::string first = game.put(0, site, game.near_flag(0, -20));
        game.put(0, site, game.near_flag(0, 20));
        game.get<card_building>(first).allcard[cooling].canuse = false;
        std::vector<int> order, expected;
        for (const auto& face : bar_of(game, site))
            order.push_back(face.nmcard);
        ASSERT_GE(order.size(), 2u) << testing::PrintToString(order);
        for (const int k : order)
            if (k != cooling)
                expected.push_back(k);
        expected.push_back(cooling);
        EXPECT_EQ(order, expected);
        EXPECT_FALSE(std::ranges::is_sorted(order));
    }
}

} // namespace
} // namespace vx
