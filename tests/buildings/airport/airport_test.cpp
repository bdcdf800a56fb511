/*
 * Flies the airports of eight factions through building, arming, launching and calling home
 * aircraft, and checks prices, flight modes and card faces on both devices. A test builds an
 * aircraft at a numbered place of the deck, takes the face that the place shows at that moment,
 * turns it into a command and sends it. The deck holds the places and what stands on them, while
 * deck_views chooses which rows and pickers the panel shows. Stock and settings have to be set
 * before the build or face that should reflect them, and several tests change them in between on
 * purpose.
 */
#include "support/airfield.h"
#include "units/air/deck/loadout_pickers.h"

namespace vx {
namespace {

using testing::Each;
using testing::ElementsAre;
using kind = deck_place::kind;

// Place 4 is the first shelter on the ir deck, whose layout reads ddddaaah. The other three are
// positions in lists: f14 among that shelter's models, kosar and yaser among the weapons of the
// f14.
constexpr int shelter = 4, f14 = 1, kosar = 1, yaser = 2;

TEST(airport, of_every_faction_flies_a_sortie_from_each_shelter) {
    // One letter for each place in order: d for a drone, a for an aircraft in a shelter, h for a
    // helicopter.
    const std::pair<std::string, std::string> cards[] = {
        {"ir", "ddddaaah"}, {"ch", "daaaaah"},  {"us", "aaaaaaah"}, {"ru", "aaaaaaaa"},
        {"nz", "ddaaaaa"},  {"eu", "daaaaaah"}, {"is", "aaaaa"},    {"kr", "aaaaa"}};
    for (const auto& [faction, expected] : cards) {
        airfield battle(faction);
        // Enough for a model and a sortie from each shelter, so that no card is refused for want
        // of money.
        battle[0].player->money.add_safe_money(20000);
        std::string kinds;
        std::vector<std::string> flown;
        for (const deck_place& place : battle.deck().layout.places) {
            // kinds has one letter for each place visited so far, so its length is the number that
            // the next place must carry. This keeps the card numbers free of gaps and in layout
            // order.
            EXPECT_EQ(place.nm_card, int(kinds.size()));
            // The enumerator's value is the index into the literal, so the order of the kinds has
            // to stay drone, aircraft, helicopter.
            kinds += "dah"[int(place.holds)];
            if (place.holds != kind::aircraft)
                continue;
            // Takes the last model that the place allows, where most other tests fly the default
            // or a chosen one. The number is an index into list_model, not into the list of
            // allowed ones.
            const int nm_model = place.list_airplane_can_set.back();
            const catalogue_entry& model = *place.list_model[nm_model];
            flown.push_back(battle.build(place.nm_card, nm_model));
            // Read after the build, so the difference below is the price of the sortie alone.
            const int money = battle[0].money();
            battle.send(battle.face(place.nm_card).command(battle.ahead(90)));
            EXPECT_EQ(battle.get<air_craft>(flown.back(), 1).mymode, mode_plane::taxi);
            EXPECT_EQ(money - battle[0].money(), int(battle[0].settings.GetFloat(model.cost_key, 0)))
                << model.id;
        }
        EXPECT_EQ(kinds, expected);
        // The wait comes after the whole deck has been launched, so the aircraft share the
        // airport's ways out and back and none may be stuck behind another.
        for (const auto& id : flown)
            EXPECT_TRUE(battle.reaches(id, mode_plane::idle, 60s)) << faction << " " << id;
    }
}

// A sortie costs what the model did, and so does a call home; one that cannot be paid is not sent.
TEST(airport, charges_the_models_price_for_each_sortie_and_call_home) {
    airfield battle;
    const auto jet = battle.build(shelter);
    const int price = battle.face(shelter).price();
    // Stops here if the price is different, since the sums below depend on it.
    ASSERT_EQ(price, 700);
    int money = battle[0].money();
    battle.patrol(shelter, battle.ahead(100));
    ASSERT_TRUE(battle.reaches(jet, mode_plane::patrol));
    // The expected value also moves the running sum on, so each check starts from the balance that
    // the previous one confirmed.
    EXPECT_EQ(battle[0].money(), money -= price);
    battle.recall(shelter);
    ASSERT_TRUE(battle.reaches(jet, mode_plane::idle));
    EXPECT_EQ(battle[0].money(), money -= price);

    // Leaves exactly one less than the price, 699 for a sortie of 700, which is the closest case
    // that must be refused.
    battle[0].player->money.reduce_money_safe(money - (price - 1));
    battle.send(battle.face(shelter).command(battle.ahead(100)));
    battle.run_for(5s);
    EXPECT_EQ(battle[0].money(), price - 1);
    // Both copies have to stay parked: a refusal on the sender's device alone would let the two
    // games drift apart.
    EXPECT_TRUE(battle.get<air_craft>(jet, 0).parked() && battle.get<air_craft>(jet, 1).parked());

    airfield drones("eu");
    const auto watcher = drones.build(0);
    money = drones[0].money();
    drones.send(drones.face(0).command(drones.ahead(100)));
    EXPECT_EQ(money - drones[0].money(), 500);
    // A launched drone leaves its place empty at once, although the drone itself still exists, as
    // the next check shows. An aircraft from a shelter keeps its place while it is out.
    EXPECT_FALSE(drones.deck(1).place_of(0)->created_aircraft());
    EXPECT_TRUE(drones[1].find(watcher));
}

// A launch at no target, and a call home of an aircraft that is not on patrol, cost the price and change
// nothing: the aircraft stays where it is, and a drone stays parked without a cool-down.
TEST(airport, charges_a_launch_at_no_target_and_a_call_home_that_brings_nothing_back) {
    airfield battle("eu");
    constexpr int watcher_pad = 0, eu_shelter = 1;
    battle[0].player->money.add_safe_money(5000);
    const auto jet = battle.build(eu_shelter);
    const int price = battle.face(eu_shelter).price();
    int money = battle[0].money();
    // The command has neither point nor target. Together with the call home of the parked aircraft
    // it costs two prices.
    battle.send(battle.face(eu_shelter).command({}));
    battle.recall(eu_shelter);
    EXPECT_EQ(battle[0].money(), money -= 2 * price);
    // Aimed nowhere, it may name another model.
    strct_card other = battle.face(eu_shelter).command({});
    // The cost in the card was filled in before the model number is changed, and that cost is what
    // gets charged.
    other.nm_aircraft = 1;
    battle.send(other);
    EXPECT_EQ(battle[0].money(), money -= other.cost);
    battle.run_for(1s);
    EXPECT_TRUE(battle.get<air_craft>(jet, 0).parked() && battle.get<air_craft>(jet, 1).parked());

    // A launch to attack and not to patrol, so the aircraft is out when the call home arrives but
    // has no patrol to break off.
    battle.send(battle.face(eu_shelter).command(battle.ahead(200)));
    ASSERT_TRUE(battle.reaches(jet, mode_plane::move));
    money = battle[0].money();
    battle.recall(eu_shelter);
    // The call is paid for although the aircraft flies on towards its target on both devices.
    EXPECT_EQ(battle[0].money(), money - price);
    EXPECT_EQ(battle.get<air_craft>(jet, 0).mymode, mode_plane::move);
    EXPECT_EQ(battle.get<air_craft>(jet, 1).mymode, mode_plane::move);

    const auto drone = battle.build(watcher_pad);
    money = battle[0].money();
    battle.send(battle.face(watcher_pad).command({}));
    EXPECT_EQ(money - battle[0].money(), 500);
    // Unlike a real launch, this one leaves the drone on its pad, on the owner's copy and the
    // other's. The cool-down must not have started either.
    for (const std::size_t copy : {0, 1})
        EXPECT_TRUE(battle.deck(copy).place_of(watcher_pad)->created_aircraft()) << copy;
    EXPECT_EQ(battle.face(watcher_pad).remain_time, 0);
}

// Parked, an aircraft offers attack or patrol, and an air-to-air load shows the patrol alone and patrols
// anywhere. Away, a patrol offers the way home once it flies to its point or circles it.
TEST(airport, offers_attack_or_patrol_to_a_parked_aircraft_and_the_way_home_to_a_patrol) {
    airfield battle;
    // The position of an air-to-air weapon in the f14's list. It needs stock, set on the next
    // line, or the aircraft would not carry it.
    constexpr int sejil_aa = 8;
    battle.set("missile_count_sejil_aa", 8);
    battle.build(shelter, f14, sejil_aa);
    battle.build(shelter + 1);
    const card_face air = battle.face(shelter), ground = battle.face(shelter + 1);
    // With the air-to-air load the patrol is preselected and points over the sea are allowed. The
    // default load of the neighbouring shelter has neither, though both show the button.
    EXPECT_TRUE(air.btn_patrol_attack && air.air_load && air.is_patrol && air.card.can_select_sea);
    EXPECT_TRUE(ground.btn_patrol_attack && !ground.air_load && !ground.is_patrol);
    EXPECT_FALSE(ground.card.can_select_sea || air.btn_return_from_attack || ground.btn_return_from_attack);

    battle.patrol(shelter + 1, battle.ahead(100));
    EXPECT_FALSE(battle.face(shelter + 1).btn_return_from_attack) << "still taxiing";
    const std::string patrol = battle.deck().place_of(shelter + 1)->created_aircraft()->uid.id;
    // The way home appears only when taxiing is over, so the test waits for the flight to the
    // point before it looks again.
    ASSERT_TRUE(battle.reaches(patrol, mode_plane::move));
    EXPECT_TRUE(battle.face(shelter + 1).btn_return_from_attack);
    EXPECT_FALSE(battle.face(shelter + 1).btn_patrol_attack);
}

TEST(airport, drops_a_card_with_a_bad_number_before_payment) {
    airfield battle;
    const int money = battle[0].money();
    // Each entry spoils a single field: a place past either end of the deck's 0 to 7, a model out
    // of range, a weapon list that is empty, too long or holds a bad number, and an id that is
    // empty or already taken by the airport itself.
    const std::function<void(strct_card&)> spoil[] = {[](auto& card) { card.nm_card = 8; },
                                                      [](auto& card) { card.nm_card = -1; },
                                                      [](auto& card) { card.nm_aircraft = 6; },
                                                      [](auto& card) { card.nm_aircraft = -1; },
                                                      [](auto& card) { card.listnm_missile = {}; },
                                                      [](auto& card) { card.listnm_missile[1] = 7; },
                                                      [](auto& card) { card.listnm_missile[0] = -1; },
                                                      [](auto& card) { card.listnm_missile.push_back(0); },
                                                      [](auto& card) { card.created_uid = ""; },
                                                      [](auto& card) { card.created_uid = card.uid_base; }};
    for (const auto& change : spoil) {
        // A new card each time, so that the faults do not add up and each has to be caught by
        // itself.
        strct_card card = battle.create_card(shelter);
        change(card);
        battle.send(card);
    }
    // Nothing was paid for any of the ten cards, and the only object on either device is still the
    // airport.
    EXPECT_EQ(battle[0].money(), money);
    for (auto& each : battle.devices)
        EXPECT_EQ(each->player->all_objs.all().size(), 1u);
}

// A second creation card sent before the first came back is a launch, at no target, of what the first made.
TEST(airport, pays_for_a_doubled_create_and_drops_a_launch_of_what_is_out_or_gone) {
    airfield battle;
    const int money = battle[0].money();
    // Both cards are drawn while the place is empty, so both ask for a new aircraft and each
    // carries an id of its own.
    const strct_card first = battle.create_card(shelter), second = battle.create_card(shelter);
    battle.holder().serverdata(first);
    battle.send(second);
    // The second card is charged as well, 1400 in all, though its id never becomes an object on
    // either device.
    EXPECT_EQ(battle[0].money(), money - 2 * 700);
    for (auto& each : battle.devices) {
        EXPECT_FALSE(each->find(second.created_uid));
        EXPECT_TRUE(each->player->all_objs.find_obj_with_id(first.created_uid)->get<air_craft>()->parked());
    }

    const strct_card launch = battle.face(shelter).command(battle.ahead(200));
    battle.send(launch);
    ASSERT_TRUE(battle.reaches(first.created_uid, mode_plane::move));
    // The aircraft is already on its way, so the same card again must not send it back to the
    // start. The limit of 0 s asks for the mode right now, without waiting.
    battle.send(launch);
    EXPECT_TRUE(battle.reaches(first.created_uid, mode_plane::move, 0s));

    battle.hit(first.created_uid, 1e3);
    battle.run_for(3s);
    battle.send(launch);
    // A launch card that was drawn for a destroyed aircraft must not bring a new one into being on
    // the other device.
    EXPECT_FALSE(battle.deck(1).place_of(shelter)->created_aircraft());
}

TEST(airport, on_a_peers_copy_that_lags_launches_once_the_aircraft_is_parked) {
    airfield battle;
    const auto jet = battle.build(shelter);
    battle.send(battle.face(shelter).command(battle.ahead(100)));
    // Freezes the other device's copy for 2 s, so that it will come home later than the owner's.
    battle.get<air_craft>(jet, 1).enabled = false;
    battle.run_for(2s);
    battle.get<air_craft>(jet, 1).enabled = true;
    // Waits for the owner's copy only. The next launch then reaches the other device while its
    // aircraft may still be on the way in, and has to be kept until that one has parked.
    ASSERT_TRUE(battle.run_until([&] { return battle.get<air_craft>(jet, 0).parked(); }, 90s));
    battle.send(battle.face(shelter).command(battle.ahead(200)));
    EXPECT_TRUE(battle.reaches(jet, mode_plane::move, 20s));
}

TEST(airport, on_a_peers_copy_left_on_patrol_calls_it_home_for_the_owners_next_launch) {
    airfield battle;
    const auto jet = battle.build(shelter);
    battle.patrol(shelter, battle.ahead(100));
    ASSERT_TRUE(battle.reaches(jet, mode_plane::patrol));
    // Called on one copy directly and not by a card, so the other device hears nothing of it and
    // its aircraft keeps circling.
    battle.get<air_craft>(jet, 0).recall();
    ASSERT_TRUE(battle.run_until([&] { return battle.get<air_craft>(jet, 0).parked(); }, 90s));

    const auto target = battle.put(1, "us_base_item", {battle.ahead(250)});
    battle.use_card(battle.home, shelter, battle.ahead(250), target);
    // Damage on the other device proves that its copy went home, parked and flew out again. The 90
    // s have to cover all of that.
    EXPECT_TRUE(battle.run_until([&] { return battle.lost_health(target, 1) > 0; }, 90s));
}

TEST(airport, settles_a_spent_load_before_sending) {
    airfield battle;
    // One kosar is in stock while the aircraft is built and while the launch card is drawn, so the
    // card names kosar on each hardpoint.
    battle.set("missile_count_kosar", 1);
    const auto jet = battle.build(shelter, f14, kosar);
    const strct_card launch = battle.face(shelter).command(battle.ahead(100));
    ASSERT_THAT(launch.listnm_missile, Each(kosar));
    battle.set("missile_count_kosar", 0);
    battle.send(launch);
    // The stock fell to nothing after the card was drawn, so all four hardpoints are set back to
    // weapon 0 before the aircraft leaves, and alike on both devices.
    EXPECT_THAT(battle.get<air_craft>(jet, 0).missile_loaded(), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(battle.get<air_craft>(jet, 1).missile_loaded(), ElementsAre(0, 0, 0, 0));
}

// Four of the factions count the spent weapon on its card; the others count weapon 0, which it now carries.
// The card reads the model record's flag, whatever a server's "_is_unlimited" says.
TEST(airport, draws_a_spent_load_as_weapon_0_with_the_count_that_its_faction_shows) {
    for (const auto& [faction, spent_count] : {std::pair{"ir", false}, {"ch", false}, {"kr", true}}) {
        airfield battle(faction);
        const int nm_card = shelter;
        const deck_place& plan = battle.deck().place_of(nm_card)->plan;
        const int model = plan.list_airplane_can_set.front();
        const catalogue_entry &spent = *plan.list_model[model]->weapons[1],
                              &fallback = *plan.list_model[model]->weapons[0];
        ASSERT_TRUE(fallback.unlimited) << faction;
        // Writes to the catalogue that the battles share, not to a copy. The flag therefore has to
        // be put back below, or later tests would see a weapon 0 that runs out.
        auto& record = const_cast<catalogue_entry&>(fallback).unlimited;
        // An unlimited weapon 0 shows the sign for endless. Otherwise the face shows either the
        // spent weapon's 0 or the 7 that weapon 0 has in stock.
        for (const auto& [unlimited, shown] : {std::pair{true, "∞"}, {false, spent_count ? "0" : "7"}}) {
            record = unlimited;
            // Set to the opposite of the record's flag, so a face that read the setting would show
            // the wrong text and fail.
            battle.set(fallback.base_key + "_is_unlimited", !unlimited);
            battle.set(fallback.stock_key, 7);
            // One in stock lets the aircraft be built with weapon 1. Two lines further down the
            // stock is emptied, which makes the load a spent one.
            battle.set(spent.stock_key, 1);
            const auto jet = battle.build(nm_card, model, 1);
            battle.set(spent.stock_key, 0);
            const card_face face = battle.face(nm_card);
            EXPECT_EQ(face.pic_missile_airplane, fallback.model) << faction;
            EXPECT_EQ(face.txt_count_missile, shown) << faction;
            EXPECT_THAT(battle.get<air_craft>(jet).missile_loaded(), Each(0));
            // Clears the shelter for the second round, and the short run lets the removal take
            // effect before the next build.
            battle[0].find(jet)->self().destroy();
            battle.run_for(0.1s);
        }
        record = true;
    }
}

TEST(airport, rings_a_rocket_pods_sortie_with_the_damage_radius_of_aircraft_and_pods) {
    airfield battle("kr");
    const auto& models = battle.deck().place_of(0)->plan.list_model;
    const int mig21 = int(std::ranges::find(models, test_content().items.find("kr_mig21")) - models.begin());
    battle.set("missile_count_s8", 4);
    battle.set("kr_mig21_radius_damage", 2);
    battle.set("s8_ability_radius_damage_kr_mig21", 1);
    battle.build(0, mig21, 2);
    EXPECT_EQ(battle.face(0).txt_count_missile, "4");
    // The aircraft brings a radius of 2 and each of its two pods adds 1, so the ring is 4.
    EXPECT_FLOAT_EQ(battle.face(0).size_action(), 2 + 2 * 1);
}

// One of the factions rings a sortie as far again as its first weapon's blast, once per hardpoint, for a
// weapon that has one.
TEST(airport, rings_a_sortie_with_the_blast_of_its_weapon_where_the_faction_counts_it) {
    constexpr int eu_shelter = 1;
    const catalogue_entry& typhone = *test_content().items.find("eu_typhone");
    for (const auto& [weapon_id, blast] : {std::pair{"storm_shadow", true}, {"sea_eagle", false}}) {
        airfield battle("eu");
        const auto& models = battle.deck().place_of(eu_shelter)->plan.list_model;
        const int nm_model = int(std::ranges::find(models, &typhone) - models.begin());
        const int weapon = int(std::ranges::find(typhone.weapons, test_content().items.find(weapon_id)) -
                               typhone.weapons.begin());
        // find gives the end of the list for a weapon that this model does not carry, which would
        // make the next line read past it.
        ASSERT_LT(std::size_t(weapon), typhone.weapons.size());
        const catalogue_entry& load = *typhone.weapons[weapon];
        EXPECT_EQ(load.key_radius_explode.empty(), !blast);
        battle.set(load.stock_key, 3);
        // Set for both weapons, but the record of sea_eagle names no such key, so the value must
        // not count for it.
        battle.set(load.base_key + "_radius_explode", 2);
        battle.build(eu_shelter, nm_model, weapon);
        const auto& settings = battle[0].settings;
        const float n = float(hardpoint_count(settings, typhone));
        // Damage radius of the aircraft plus that of the weapon for each hardpoint. For
        // storm_shadow the blast of 2 is added once more for each hardpoint, so four of them would
        // widen the ring by 8.
        const float own = settings.GetFloat("eu_typhone_radius_damage", 0) +
                          n * settings.GetFloat(load.base_key + "_ability_radius_damage_eu_typhone", 0);
        EXPECT_FLOAT_EQ(battle.face(eu_shelter).size_action(), own + (blast ? n * 2 : 0)) << weapon_id;
    }
}

TEST(airport, cools_a_drone_card_from_its_launch_and_refuses_it_for_half_that_time) {
    airfield battle;
    battle.build(0);
    battle.send(battle.face(0).command(battle.ahead(100)));
    EXPECT_EQ(battle.face(0).remain_time, 50);
    // Half of the 50 s is 25, so a card sent now is still one second too early.
    battle.run_for(24s);
    // The guard drops it without a trace: a picker that is open stays open.
    auto& panel = battle[0].player->panel;
    // Opens the row and then the model picker, to have something on the panel that a dropped card
    // could disturb.
    panel.select(&battle.holder());
    show_all_avaible_models(battle.get<deck_views>(battle.home), *battle.deck().place_of(0));
    const std::size_t picker = panel.cards().size();
    // build returns the id that its card carried, even when the card is refused. Only looking for
    // the object on the other device tells whether it was made.
    EXPECT_FALSE(battle[1].find(battle.build(0)));
    EXPECT_EQ(panel.cards().size(), picker);
    EXPECT_FALSE(panel.cards().front().card.icon == "sell" || panel.cards().back().is_sell_card);
    battle.run_for(1s);
    // At 25 s the face is still greyed, as 25 s of the cool-down remain, yet the building accepts
    // a card that is sent regardless.
    EXPECT_TRUE(battle.face(0).choosed);
    EXPECT_TRUE(battle[1].find(battle.build(0)));
}

// What nobody owns is followed by Iran's drones alone: the others keep to the card's point.
TEST(airport, launches_drones_at_an_object_that_nobody_owns_only_where_the_faction_follows_it) {
    for (const auto& [faction, follows] : {std::pair{"ch", false}, {"ir", true}}) {
        airfield battle(faction);
        battle.build(0);
        const auto target = battle.put(1, "us_base_item", {battle.ahead(150)});
        for (std::size_t copy = 0; copy < 2; ++copy)
            battle[copy].find(target)->uid.owner.clear();
        // The point is at 230 and the target at 150, 80 apart, so a drone that keeps to the point
        // does not hit the target by chance.
        battle.send(battle.face(0).command(battle.ahead(230), battle[0].find(target)));
        battle.run_for(60s);
        // Equality in both directions: the ir drone has to do damage, and the ch drone must do
        // none.
        EXPECT_EQ(battle.lost_health(target, 1) > 0, follows) << faction;
    }
}

// The helicopter's place shows once the support is bought, though its card is carried out before; the
// support mends what stands at the helipad, and a second card sent before the row changed is paid again and
// changes nothing.
TEST(airport, shows_its_helicopter_once_its_support_is_bought) {
    airfield battle("us");
    const int money = battle[0].money();
    // face throws for a place that the row does not show, which is how the missing card is
    // recognised.
    EXPECT_THROW(battle.face(7), std::runtime_error);
    const auto heli = battle.build(7);
    ASSERT_TRUE(battle[1].find(heli));
    const int after_heli = battle[0].money();
    EXPECT_LT(after_heli, money);

    // Damaged before the support is bought. The 3 s without any change prove that the later rise
    // comes from the support.
    battle.hit(heli, 100);
    const float hurt = battle[0].find(heli)->myhealth->current_health;
    battle.run_for(3s);
    EXPECT_EQ(battle[0].find(heli)->myhealth->current_health, hurt);

    // One card is kept and sent twice, so the second still looks like a valid purchase when it
    // arrives. Both cost 700.
    const strct_card support = battle.face(8).command({});
    battle.send(support);
    battle.send(support);
    EXPECT_EQ(battle[0].money(), after_heli - 2 * 700);
    EXPECT_THROW(battle.face(8), std::runtime_error);
    EXPECT_EQ(battle.face(7).card.picture, "us_apache");
    battle.run_for(3s);
    for (std::size_t copy = 0; copy < 2; ++copy)
        EXPECT_GT(battle[copy].find(heli)->myhealth->current_health, hurt) << copy;
}

// A weapon's entry in the picker is usable whatever the money; a pick that cannot be paid sends nothing.
TEST(airport, picks_an_aircraft_by_its_weapon_and_sends_nothing_it_cannot_pay_for) {
    airfield battle("us");
    auto& views = battle.get<deck_views>(battle.home);
    // Opens the weapon picker for the first model of place 0 and taps its first entry. The face is
    // copied before the tap, because the tap may replace the row that it came from.
    const auto pick = [&] {
        show_all_avaible_missile(views, *battle.deck().place_of(0), 0);
        const card_face face = battle[0].player->panel.cards().front();
        // True in the poor case as well: the weapon's entry shows no price and is not greyed, so
        // the lack of money first shows when the tap sends nothing.
        EXPECT_FALSE(face.choosed);
        EXPECT_EQ(face.txt_cost, "");
        face.on_tap();
        battle.run_for(0.5s);
    };
    auto& money = battle[0].player->money;
    money.set_safe_money_zero();
    money.add_safe_money(100);
    pick();
    EXPECT_FALSE(battle.deck().places[0].created_aircraft());
    EXPECT_EQ(money.get_safe_money(), 100);

    money.add_safe_money(2000);
    pick();
    EXPECT_TRUE(battle.deck().places[0].created_aircraft());
    // Only a lower balance is required, because the price of this model is not what the test is
    // about.
    EXPECT_LT(money.get_safe_money(), 2100);
}

// A weapon picked for an aircraft that its owner cannot pay for sends nothing. The faction whose airport
// stops silently on such a card says nothing of it here either.
TEST(airport, picks_nothing_it_cannot_pay_for_and_logs_it_where_its_airport_would) {
    for (const auto& [faction, logs] : {std::pair{"nz", true}, {"eu", false}}) {
        airfield battle(faction);
        // Being trackable lets the struct subscribe itself to its own stream. It counts the lines
        // that read exactly "need money" and ignores all others.
        struct : trackable {
            log_stream stream;
            int need_money = 0;
        } log;
        log.stream.on_line.subscribe(
            log, [&](log_level, std::string_view line) { log.need_money += line == "need money"; });
        battle[0].world.provide(log.stream);
        battle[0].player->money.set_safe_money_zero();
        // The decks of nz and eu begin with drone places, so the first shelter is looked up by
        // what its plan holds.
        const strct_pos_airport& shelter = *std::ranges::find(
            battle.deck().places, kind::aircraft, [](const auto& place) { return place.plan.holds; });
        show_all_avaible_missile(battle.get<deck_views>(battle.home), shelter,
                                 shelter.plan.list_airplane_can_set[0]);
        battle[0].player->panel.cards().front().on_tap();
        battle.run_for(0.5s);
        // The airport is still the only object on the other device, whether or not the refusal was
        // logged.
        EXPECT_EQ(battle[1].player->all_objs.all().size(), 1u) << faction;
        EXPECT_EQ(log.need_money, logs ? 1 : 0) << faction;
    }
}

// Four of the factions' airports know three views only, and ignore the fourth number.
TEST(airport, of_four_factions_ignores_a_fourth_view) {
    for (const char* faction : {"nz", "eu", "is", "kr"}) {
        airfield battle(faction);
        auto& views = battle.get<deck_views>(battle.home);
        // The custom view is chosen first, so that ignoring 3 can be told apart from falling back
        // to the starting view.
        views.change_customize(1);
        views.change_customize(3);
        EXPECT_EQ(views.myiewmode, viewmode::custome) << faction;
    }
}

TEST(airport, builds_its_owners_presets_and_reads_bad_ones_as_the_first_that_fits) {
    airfield battle("us");
    battle.set("us_airport_nm_airplane_shelter0", 2);
    battle.set("us_airport_nm_missile_shelter0", 3);
    battle.set("us_airport_nm_airplane_shelter2", 99);
    battle.set("us_airport_nm_missile_shelter2", -4);
    const auto theirs = battle.put(1, "us_airport_usa_item", battle.near_flag(1));
    // Presets are read when an airport is built, so the one that was standing before they were set
    // cannot show them. home is pointed at a new one.
    battle.home = battle.put(0, "us_airport_usa_item", battle.near_flag(0, 40));

    EXPECT_EQ(battle.face(0).card.picture, "us_f22");
    EXPECT_THAT(battle.face(0).list_missile, ElementsAre(3, 3));
    // Place 1 has no preset and shows its own first model, which is a different one from that of
    // the smaller shelters.
    EXPECT_EQ(battle.face(1).card.picture, "us_b52");
    // Model 99 and weapon -4 are both out of range, so place 2 shows the first model that fits it,
    // with weapon 0 on both hardpoints.
    EXPECT_EQ(battle.face(2).card.picture, "us_f16");
    EXPECT_THAT(battle.face(2).list_missile, ElementsAre(0, 0));
    // The enemy's airport of the same faction, seen on the owner's device, keeps the default
    // model: the presets count only for the player who set them.
    EXPECT_EQ(battle.get<card_holder>(theirs).card_row()[0].card.picture, "us_f16");
}

// battle has to stay the first member, since panel and views are references into it and members
// are initialised in the order of their declaration.
struct airport_panel : testing::Test {
    airfield battle;
    command_panel& panel = battle[0].player->panel;
    deck_views& views = battle.get<deck_views>(battle.home);

    airport_panel() { panel.select(&battle.holder()); }
    // The tap replaces the row, and the card with it.
    void tap(int place) { card_face(panel.cards().at(place)).on_tap(); }
};

TEST_F(airport_panel, picks_a_model_then_a_weapon_and_later_rearms_for_nothing) {
    battle.set("missile_count_kosar", 5);
    views.change_customize(1);
    tap(shelter);
    // The first tap showed the models for the shelter, where the f14 costs 900. The second tap
    // below goes on to its weapons.
    EXPECT_EQ(panel.cards()[f14].price(), 900);
    EXPECT_EQ(panel.cards()[f14].txt_cost, "900$");
    EXPECT_FALSE(panel.cards()[f14].choosed);
    tap(f14);
    EXPECT_EQ(panel.cards()[0].txt_count_missile, "∞");
    EXPECT_EQ(panel.cards()[kosar].txt_count_missile, "5");
    // yaser has no stock, so its entry is greyed, and what it would load falls back to weapon 0.
    // kosar with its 5 in stock is offered as it is.
    EXPECT_TRUE(panel.cards()[yaser].choosed);
    EXPECT_THAT(panel.cards()[yaser].list_missile, Each(0));
    EXPECT_THAT(panel.cards()[kosar].list_missile, Each(kosar));
    const strct_card create = panel.cards()[kosar].command({});
    battle.send(create);
    EXPECT_THAT(battle.get<air_craft>(create.created_uid, 1).missile_loaded(), ElementsAre(1, 1, 1, 1));

    // The shelter is occupied now, so the same tap leads straight to the weapons of the parked
    // aircraft, and changing them costs nothing.
    tap(shelter);
    EXPECT_EQ(panel.cards()[0].price(), 0);
    tap(0);
    EXPECT_EQ(panel.cards()[shelter].pic_missile_airplane, "ghader");
    EXPECT_THAT(battle.face(shelter).list_missile, Each(0));
}

TEST_F(airport_panel, arms_as_many_hardpoints_as_the_setting_says) {
    // A server's settings reach every device alike.
    for (const int device : {0, 1})
        battle[device].settings.set_chksum("ir_f14_number_missile", 2);
    views.change_customize(1);
    // The count is set before the picker is opened, since the card gets its weapon list there. The
    // other device needs the same count, or the list would not match its own.
    tap(shelter);
    tap(f14);
    const strct_card create = panel.cards()[0].command({});
    EXPECT_THAT(create.listnm_missile, ElementsAre(0, 0));
    battle.send(create);
    EXPECT_THAT(battle.get<air_craft>(create.created_uid, 1).missile_loaded(), ElementsAre(0, 0));
}

TEST_F(airport_panel, changes_all_to_the_next_weapon_in_stock_and_leaves_what_is_out) {
    battle.set("missile_count_yaser", 1);
    // Built alike with weapon 0, but one stays in its shelter and the other is sent out before the
    // weapons are changed.
    const auto parked = battle.build(4), out = battle.build(5);
    battle.send(battle.face(5).command(battle.ahead(200)));
    // The first change settles on weapon 0. The next passes over kosar, which has no stock, and
    // takes yaser, and the one after that starts again from 0.
    for (const int expected : {0, yaser, 0, yaser}) {
        views.change_customize(2);
        EXPECT_EQ(views.myiewmode, viewmode::attack);
        EXPECT_THAT(battle.get<air_craft>(parked).missile_loaded(), Each(expected));
        // The empty shelter follows too, so an aircraft built there next would get the chosen
        // weapon.
        EXPECT_THAT(battle.face(6).list_missile, Each(expected));
        EXPECT_THAT(battle.get<air_craft>(out).missile_loaded(), Each(0));
    }
}

TEST_F(airport_panel, ignores_other_view_modes_and_shows_a_vanished_unit_as_an_empty_place) {
    views.change_customize(1);
    for (const int bad : {-1, 4, 5})
        views.change_customize(bad);
    EXPECT_EQ(views.myiewmode, viewmode::custome);
    // The fourth shows no place at all.
    views.change_customize(3);
    EXPECT_EQ(int(views.myiewmode), 3);
    EXPECT_TRUE(views.panel_row().empty());
    views.change_customize(1);

    // Tries a drone pad and a shelter. Once its unit is destroyed without any card, the place must
    // ask for a new id again, that is, offer to build.
    for (const int nm_card : {0, shelter}) {
        battle[0].find(battle.build(nm_card))->self().destroy();
        battle.run_for(0.1s);
        EXPECT_TRUE(battle.face(nm_card).card.must_create_uniq_id);
    }
}

// Away, the custom view rings what the aircraft flies with; the template view what it would fly with now.
TEST_F(airport_panel, rings_a_hydra_sortie_at_5_and_one_that_is_away_by_its_own_damage_radius) {
    const auto& models = battle.deck().place_of(shelter)->plan.list_model;
    const auto at = [&](std::string_view id) {
        return int(std::ranges::find(models, test_content().items.find(id)) - models.begin());
    };
    const auto& weapons = models[at("ir_saeqe")]->weapons;
    const int hydra = int(std::ranges::find(weapons, test_content().items.find("hydra")) - weapons.begin());
    battle.set("missile_count_hydra", 3);
    // A radius of 2 that must not show: with hydra the ring is 5 whatever the aircraft's own value
    // is.
    battle.set("ir_saeqe_radius_damage", 2);
    battle.build(shelter, at("ir_saeqe"), hydra);
    EXPECT_FLOAT_EQ(battle.face(shelter).size_action(), 5);

    battle.set("missile_count_kosar", 1);
    battle.set("ir_f14_radius_damage", 2);
    battle.set("kosar_ability_radius_damage_ir_f14", 1);
    const auto jet = battle.build(shelter + 1, f14, kosar);
    battle.send(battle.face(shelter + 1).command(battle.ahead(200)));
    // The ring of an aircraft that is away is what the next lines are about, so the test stops if
    // it is still parked.
    ASSERT_FALSE(battle.get<air_craft>(jet).parked());
    battle.set("missile_count_kosar", 0);
    // With kosar out of stock this view counts weapon 0, which adds nothing to the aircraft's own
    // 2.
    EXPECT_FLOAT_EQ(battle.face(shelter + 1).size_action(), 2);
    views.change_customize(1);
    // The custom view still counts the four kosar that the aircraft took along, each with 1, and
    // so reaches 6.
    EXPECT_FLOAT_EQ(card_face(panel.cards().at(shelter + 1)).size_action(), 2 + 4 * 1);
}

TEST_F(airport_panel, greys_a_model_that_the_player_cannot_pay_for_without_locking_it) {
    battle[0].player->money.set_safe_money_zero();
    views.change_customize(1);
    tap(shelter);
    for (const card_face& face : panel.cards()) {
        // With no money at all, a model is greyed exactly when it has a price, so one that costs
        // nothing would stay usable. Being locked is a separate state that money does not cause.
        EXPECT_EQ(face.choosed, face.price() > 0) << face.card.name;
        EXPECT_FALSE(face.is_lock);
    }
}

} // namespace
} // namespace vx
