// The armory's figures and content, and that what is chosen there reaches a battle.

#include <fstream>

#include "battleui/played_battle.h"
#include "core/content/battle_pass_season.h"
#include "core/objects/skin_mngr.h"
#include "core/objects/strct_obj_base.h"
#include "engine/graphics/model_view.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "menu/armory/ability_sheet.h"
#include "menu/armory/airport_customizer.h"
#include "menu/armory/armory_browser.h"
#include "menu/armory/armory_tree.h"
#include "menu/armory/model_viewer.h"
#include "online/online_services.h"
#include "support/default_settings.h"
#include "units/air/air_craft.h"
#include "units/air/deck/deck_layout.h"

namespace vx {
namespace {

using testing::ElementsAre;

TEST(ability_bar, shows_gain_and_loss_and_needs_no_maximum) {
    // A loss: 10 - 4 leaves 6, so the bar fills 6 / 20 = 0.3, while the third figure keeps the old
    // value's 10 / 20 = 0.5. The text is the new value.
    EXPECT_EQ(set_bar_ability(10, -4, 20), (ability_bar{0.3f, 0, 0.5f, "6"}));
    // A gain: the bar stays at the old 10 / 20, and the second figure reaches to the new 12.5 / 20
    // = 0.625.
    EXPECT_EQ(set_bar_ability(10, 2.5f, 20), (ability_bar{0.5f, 0.625f, 0, "12.5"}));
    // 30 / 20 is cut to a full bar, while the text still tells the true value.
    EXPECT_EQ(set_bar_ability(30, 0, 20), (ability_bar{1, 0, 0, "30"}));
    // With a maximum of zero there is nothing to divide by: the bars stay empty and the text is
    // still written.
    EXPECT_EQ(set_bar_ability(10, 0, 0), (ability_bar{0, 0, 0, "10"}));
}

TEST(aircraft_level, shows_the_last_level_reached_and_the_way_to_the_next) {
    const strct_lvl_airplane levels[] = {{"a", 100}, {"b", 400}};
    // Below the first threshold the caption already reads 1, and the fill is 50 / 100. From 100
    // on, the fill is measured against the next threshold and counted from zero, not from the
    // threshold just passed: 100 / 400 = 0.25. Past the last threshold the fill stays at 1.
    const std::pair<float, lvl_airplane_view> cases[] = {
        {50, {" سطج 1", 0.5f}}, {100, {" سطج 1", 0.25f}}, {200, {" سطج 1", 0.5f}}, {500, {" سطج 2", 1}}};
    for (const auto& [level, shown] : cases) {
        const lvl_airplane_view got = lvl_airplane_of(level, levels);
        EXPECT_EQ(got.text, shown.text) << level;
        EXPECT_FLOAT_EQ(got.fill, shown.fill) << level;
    }
}

TEST(ability_sheet, follows_the_settings) {
    const catalogue items;
    default_settings settings(items);
    // The sheet is worked out anew at each call, so a setting stored between two calls shows in
    // the second.
    const auto sheet_of = [&](const char* id) { return chk_ability(settings.store, *items.find(id)); };

    // 450 fills 0.45, so under the default settings this bar runs to 1000.
    EXPECT_EQ(sheet_of("us_abram")[ability_row::health], (ability_bar{0.45f, 0, 0, "450"}));
    EXPECT_EQ(sheet_of("us_abram")[ability_row::speed].text, "4");
    EXPECT_EQ(sheet_of("us_abram")[ability_row::airplane_dmg].text, "-");
    settings.store.set_chksum("us_abram_canon_damage_gunit", 100);
    settings.store.set_chksum("us_abram_canon_nm_shoot", 3);
    // The row multiplies the two settings just stored: 100 * 3 = 300.
    EXPECT_EQ(sheet_of("us_abram")[ability_row::gunit_dmg].text, "300");

    EXPECT_EQ(sheet_of("us_base_item")[ability_row::radar].text, "-");
    EXPECT_GT(sheet_of("us_anti_air_item")[ability_row::radar].bar, 0);
    settings.store.set_chksum("all_navy_mx_health", 500);
    settings.store.set_chksum("us_destroyer_mxhealth", 250);
    // Ships are measured against a maximum of their own, here 250 / 500.
    EXPECT_EQ(sheet_of("us_destroyer")[ability_row::health].bar, 0.5f);
    // A missile's stealth row carries its hypersonic flag.
    EXPECT_EQ(sheet_of("ir_fattah")[ability_row::is_stealth], (ability_bar{1, 0, 0, "دارد"}));
    // Without the flag the row stays equal to a default-constructed ability_bar.
    EXPECT_EQ(sheet_of("ir_fateh")[ability_row::is_stealth], ability_bar());

    // Buildings and whatever is made by something must show some health, so a catalogue entry
    // whose health comes out as zero is caught here by its id.
    for (const auto& each : items.entries())
        if (each->kind == entry_kind::building || each->made_by) {
            EXPECT_GT(chk_ability(settings.store, *each)[ability_row::health].bar, 0) << each->id;
        }
}

// Stores every number that a place offers, runs the correction and reads the number back. If the
// list of a place and chk_validity_airplane disagreed, a player's choice would be replaced without
// a word.
TEST(airport_presets, no_choice_is_undone_by_the_correction_at_start) {
    const catalogue items;
    // One store serves the whole loop: places already tested keep their last number, so the
    // correction also runs over decks that are partly filled.
    default_settings settings(items);
    for (const auto& each : items.entries()) {
        if (!armory_item{each.get()}.is_customizable())
            continue;
        // The layout is made per entry, since the places and what they may hold belong to that one
        // building.
        const deck_layout deck(items, *each);
        for (const deck_place& place : deck.places)
            for (const int number : place.list_airplane_can_set) {
                settings.store.set_chksum(place.key_nm_airplane, number);
                chk_validity_airplane(settings.store);
                EXPECT_EQ(place.preset_model(settings.store), number) << place.key_nm_airplane;
            }
    }
}

// Starts each test in the armory with faction 0 tapped. The armory is opened only once
// panel_force_data has gone, and the tests go on from there with further script lines, reading the
// result from the widgets, the store or the battle's objects.
struct armory : played_battle {
    armory() {
        play({"developer tester", "scene 1", "wait-for btn_starter_menu", "tap btn_starter_menu",
              "wait-gone panel_force_data", "tap open_armory", "tap country_0"});
    }

    // "outer/inner" looks for `inner` within `outer`.
    ui::widget* find(const std::string& name) {
        // Only the first slash splits the name. Without one, substr takes the whole name and the
        // widget found is the answer; a missing outer widget gives null before anything is looked
        // for inside it.
        const std::size_t slash = name.find('/');
        ui::widget* outer = game.app().canvas().find(name.substr(0, slash));
        return slash == std::string::npos || !outer ? outer : outer->find(name.substr(slash + 1));
    }
    // False both for a widget that is absent and for one that is hidden. Where a test needs the
    // widget to exist, it asks find() and visible() instead.
    bool shown(const std::string& name) {
        const ui::widget* found = find(name);
        return found && found->shown();
    }
    // Returns the indices of the selected tiles. An empty result means that no tile is marked or
    // that the list is not there.
    std::vector<int> marked(const std::string& list) {
        std::vector<int> found;
        // Counts up from 0 and stops at the first missing tile, so the tiles of a list must be
        // numbered without gaps and be buttons, which the cast takes for granted.
        for (int nm = 0; auto* tile = find(list + "_" + std::to_string(nm)); ++nm)
            if (static_cast<ui::button*>(tile)->selected())
                found.push_back(nm);
        return found;
    }

    safeCalculator& store() { return home().service<safeCalculator>(); }
    // Looks an object up by the name that a script gave it with "as" or "name". The first match is
    // returned; with none it throws, so a failed placement shows at once instead of as a null
    // pointer later.
    strct_obj_base& named(const std::string& name) {
        for (strct_obj_base* each : player().all_objs.all())
            if (each->self().name == name)
                return *each;
        throw std::out_of_range(name);
    }
};

// The first entry of a list that a tap fills is marked, and the arrows step on from it.
TEST_F(armory, a_rebuilt_list_marks_its_first_entry) {
    // The fixture's tap on faction 0 filled the building list, which marks entry 0 without a tap
    // of its own.
    EXPECT_THAT(marked("building"), ElementsAre(0));
    EXPECT_FALSE(game.app().canvas().find("unit_0")) << "nothing below a faction shows yet";
    play({"tap next_building"});
    EXPECT_THAT(marked("building"), ElementsAre(1));
    play({"tap building_3"});
    EXPECT_THAT(marked("unit"), ElementsAre(0));
    play({"tap next_unit"});
    EXPECT_THAT(marked("unit"), ElementsAre(1));
    // The new faction's list starts at entry 0 again, and one step back from there wraps round to
    // its last building.
    play({"tap country_1", "tap prev_building"});
    EXPECT_THAT(marked("building"), ElementsAre(int(armory_tree(home()).list_building(1).size()) - 1));
}

// Coming back, only the factions are listed, the one looked at last marked; what the stage showed, and an
// open customisation, stay as they were.
TEST_F(armory, opens_on_the_factions_alone_and_keeps_what_was_shown) {
    play({"tap country_1", "tap open_home", "tap open_armory"});
    EXPECT_THAT(marked("country"), ElementsAre(1));
    // The tiles are gone altogether, not merely hidden, so find() is asked rather than shown().
    EXPECT_FALSE(find("building_0"));
    EXPECT_TRUE(shown("pic_base"));
    // Leaves with the customisation and its missile view both open. The way back from the missile
    // view has to be there on return, and the faction list must not come up in front of it.
    play({"tap country_0", "tap building_5", "tap btn_customize_airport", "tap missile_1",
          "tap btn_show_missile", "tap open_home", "tap open_armory"});
    EXPECT_TRUE(shown("panel_custome_airport"));
    EXPECT_TRUE(shown("btn_backshow_missile"));
    EXPECT_FALSE(shown("country_0"));
}

// The skin arrows step from the skin worn, whichever skin was tapped to be looked at.
TEST_F(armory, the_skin_arrows_step_from_the_skin_worn) {
    // The worn skin is still the first one, so a step lands on 1; a step on from the tapped skin 2
    // would land elsewhere.
    play({"tap building_5", "tap skin_2", "tap next_skin"});
    EXPECT_THAT(marked("skin"), ElementsAre(1));
    // The arrow before left its step at 1, so after a tap on skin 0 the next press marks 2, not 1.
    play({"tap skin_0", "tap next_skin"});
    EXPECT_THAT(marked("skin"), ElementsAre(2)) << "a tap moves nothing that the arrows step from";
}

// Only a missile's tap offers its view. A drone's or a helicopter's slot leaves the way back from it and the
// hidden bars as they are, and the model arrows leave a helicopter's model alone.
TEST_F(armory, the_missile_view_opens_and_closes_as_the_slots_say) {
    const catalogue& items = home().service<const catalogue>();
    const deck_layout deck(items, *items.find("ir_airport_item"));
    const auto helipad = std::ranges::find(deck.places, deck_place::kind::helicopter, &deck_place::holds);
    // helipad is dereferenced further down, so a deck without a helicopter place has to end the
    // test here.
    ASSERT_NE(helipad, deck.places.end());

    play({"tap building_5", "tap btn_customize_airport"});
    EXPECT_FALSE(find("btn_customize_airport")->visible()) << "it is not offered while in use";
    EXPECT_FALSE(shown("btn_show_missile"));
    EXPECT_FALSE(shown("btn_backshow_missile"));
    // The load's tap only brings up the button for the view; the view itself opens with the next
    // tap and hides the ability bars.
    play({"tap missile_1"});
    EXPECT_TRUE(shown("btn_show_missile"));
    play({"tap btn_show_missile"});
    EXPECT_FALSE(shown("panel_custome_airport/panel_ability"));
    // This slot neither closes the view nor offers it again: all three widgets must stay as the
    // view left them.
    play({"tap slot_3"});
    EXPECT_TRUE(shown("btn_backshow_missile"));
    EXPECT_FALSE(shown("btn_show_missile"));
    EXPECT_FALSE(shown("panel_custome_airport/panel_ability"));
    play({R"(tap "هلیکوپتر 1")"});
    // The stored number is read before the arrow is pressed and compared after it. Both reads use
    // the same default, so a key not yet stored compares equal too.
    const int helicopter = store().GetInt(helipad->key_nm_airplane, 0);
    play({"tap next_model"});
    EXPECT_EQ(store().GetInt(helipad->key_nm_airplane, 0), helicopter);
    // Slot 0 does close the view: the way back goes and the bars return.
    play({"tap slot_0"});
    EXPECT_FALSE(shown("btn_backshow_missile"));
    EXPECT_TRUE(shown("panel_custome_airport/panel_ability"));
}

// Faction buttons carry their names. What was tapped last says whether it is available: a skin its own
// lock, a sub-item its own, and a building nothing, whatever is locked above it.
TEST_F(armory, the_description_speaks_for_the_entry_tapped_last) {
    // The description goes on with the locked faction, off with the building, on with the locked
    // unit and off with its first skin. The unit and building are then tapped again, to show that
    // a building's tap also takes away what a locked unit turned on.
    play({"tap country_2", R"(expect-in country_2 "بلوک غرب")", "expect description", "tap building_3",
          "expect-no description", R"(tap "پدافند تاد")", "expect description", "tap skin_0",
          "expect-no description", R"(tap "پدافند تاد")", "expect description", "tap building_3",
          "expect-no description"});
}

TEST_F(armory, entries_show_without_checks_and_their_lock_marks_are_set_again) {
    using level = armory_browser::level;
    auto& browser = static_cast<armory_browser&>(*game.app().canvas().find("browser"));
    // Reads the mark drawn on the tile, not the lock condition itself; chk_must_unlock answers for
    // the condition. The tile must exist.
    const auto locked = [&](const std::string& tile) {
        return static_cast<ui::button*>(game.app().canvas().find(tile))->locked();
    };
    EXPECT_FALSE(browser.chk_must_unlock(level::country, 0));
    EXPECT_TRUE(browser.chk_must_unlock(level::country, 2));
    // An index outside the list is answered with false instead of an error.
    EXPECT_FALSE(browser.chk_must_unlock(level::country, 99));

    // A building's sub-items come without their stock, and the faction's description stays.
    play({"tap country_0", "tap building_7", R"(expect "∞")"});
    // The same building as just tapped, now shown by click_initlize: the units are listed again
    // but the stock sign is missing.
    browser.click_initlize(level::building, 7);
    play({"wait 0.1", "expect unit_0", R"(expect-no "∞")", "tap country_2", "expect description"});
    // A tap on this building would have turned the faction's description off; click_initlize
    // leaves it on.
    browser.click_initlize(level::building, 3);
    play({"wait 0.1", "expect description", "expect unit_0"});

    // The index comes from the tree and not from a fixed number, so the test follows the content
    // when units are added.
    const int last = static_cast<int>(armory_tree(home()).list_building(2)[3].listsub_building.size()) - 1;
    const std::string locked_unit = "unit_" + std::to_string(last);
    // The steps below need a unit that is really locked, or clearing its mark and having it set
    // again would prove nothing.
    ASSERT_TRUE(browser.chk_must_unlock(level::subbuilding, last));
    EXPECT_TRUE(locked(locked_unit));
    // mylock writes the mark alone, whatever the condition says, and chk_buy sets it back to what
    // the condition says. Both directions are tried: a locked unit cleared by hand, and an open
    // one marked by hand.
    browser.mylock(level::subbuilding, last, false);
    EXPECT_FALSE(locked(locked_unit));
    browser.chk_buy(level::subbuilding, last);
    EXPECT_TRUE(locked(locked_unit));
    browser.mylock(level::subbuilding, 0, true);
    browser.chk_buy(level::subbuilding, 0);
    EXPECT_FALSE(locked("unit_0"));
}

// Shown without checks, a building keeps the indices: it is marked only when the building index names it, its
// own sub-items are listed, and a sub-item tapped from them is its own. A locked sub-item shown without
// checks turns the description on, as it was last written.
TEST_F(armory, a_building_shown_without_checks_keeps_the_indices) {
    using level = armory_browser::level;
    auto& browser = static_cast<armory_browser&>(*game.app().canvas().find("browser"));
    const armory_tree tree(home());
    const auto& units = tree.list_building(2)[3].listsub_building;
    const int last = int(units.size()) - 1;
    ASSERT_TRUE(units[last].unlock);
    // unit_1 and the last unit are used as two different entries below.
    ASSERT_GT(last, 1);
    // The two buildings' units at index 1 must have different models. Otherwise the viewer could
    // not tell from which building the tapped unit_1 was taken.
    ASSERT_NE(tree.model(*tree.list_building(2)[4].listsub_building.at(1).entry),
              tree.model(*units[1].entry));

    // Sets the indices to building 4 and unit 0, which the untapped showing of building 3 has to
    // leave alone.
    play({"tap country_2", "tap building_4", "tap unit_0", "expect-no description"});
    browser.click_initlize(level::building, 3);
    play({"wait 0.1", "expect-no description"});
    EXPECT_TRUE(find("unit_" + std::to_string(last))) << "its own sub-items";
    EXPECT_THAT(marked("building"), ElementsAre()) << "the index names another building";
    EXPECT_THAT(marked("unit"), ElementsAre(0)) << "the sub-item index stays";
    EXPECT_FALSE(find("btn_customize_airport")->visible());

    // Unlike the building before it, the unit is marked, because its own index now names it; the
    // building index still says 4, so no building is.
    browser.click_initlize(level::subbuilding, last);
    play({"wait 0.1", "expect description"});
    EXPECT_THAT(marked("unit"), ElementsAre(last));
    EXPECT_THAT(marked("building"), ElementsAre());
    EXPECT_TRUE(static_cast<ui::button*>(find("unit_" + std::to_string(last)))->locked());

    const auto& viewer = *static_cast<model_viewer*>(find("model_viewer"));
    EXPECT_EQ(viewer.model(), tree.model(*units[last].entry));
    // The building index still names 4 while the units of 3 are listed, so this tap shows which of
    // the two the unit is taken from.
    play({"tap unit_1"});
    EXPECT_EQ(viewer.model(), tree.model(*units[1].entry)) << "the sub-item of the building listed";
    // Building 4 is shown in the same unchecked way as 3 was, but the index names it, so this time
    // it is marked.
    browser.click_initlize(level::building, 4);
    play({"wait 0.1"});
    EXPECT_THAT(marked("building"), ElementsAre(4));
}

// A list keeps the lock marks that it was made with until it is made again: the factions' at each opening,
// a building's sub-items' at its tap. A tap on an entry sets its own again.
TEST_F(armory, lock_marks_stay_as_made_until_the_list_is_made_again) {
    using level = armory_browser::level;
    auto& browser = static_cast<armory_browser&>(*game.app().canvas().find("browser"));
    const auto locked = [&](const std::string& tile) {
        return static_cast<ui::button*>(game.app().canvas().find(tile))->locked();
    };

    ASSERT_TRUE(locked("country_1"));
    // Both marks are set against the real state, so that any refresh of the list would show by
    // turning them back.
    browser.mylock(level::country, 0, true);
    browser.mylock(level::country, 1, false);
    play({"tap building_3", "tap skin_0"});
    browser.mylock(level::subbuilding, 1, true);
    browser.mylock(level::subbuilding, 2, true);
    // The skin's tap between the two leaves the unit index at 1, and the arrow goes on to unit 2,
    // which counts as a tap on it.
    play({"tap unit_1", "tap skin_0", "tap next_unit"});
    EXPECT_FALSE(locked("unit_1")) << "its own tap";
    EXPECT_FALSE(locked("unit_2")) << "its own tap, by the arrow";
    browser.mylock(level::subbuilding, 3, true);
    play({"tap skin_0", "tap unit_2"});
    EXPECT_TRUE(locked("unit_3")) << "a skin's or a sibling's tap makes no list again";
    // Another building has to be tapped in between, so that the units of building 3 are listed
    // afresh.
    play({"tap building_2", "tap building_3"});
    EXPECT_FALSE(locked("unit_3")) << "made again";

    browser.mylock(level::skin, 1, true);
    play({"tap skin_0"});
    EXPECT_TRUE(locked("skin_1")) << "a sibling skin's tap";
    play({"tap skin_1"});
    EXPECT_FALSE(locked("skin_1")) << "its own tap";

    // The mark cleared by hand near the start has outlasted all the taps on buildings, units and
    // skins.
    EXPECT_FALSE(locked("country_1")) << "no tap of its own, nor a new opening";
    // Faction 0 loses its false mark through its own tap, while its sibling keeps the one set by
    // hand until the armory is opened again.
    play({"tap country_0"});
    EXPECT_FALSE(locked("country_0"));
    EXPECT_FALSE(locked("country_1"));
    play({"tap open_home", "tap open_armory"});
    EXPECT_TRUE(locked("country_1"));
}

// The faction buttons read their names from the store each time the armory opens.
TEST_F(armory, faction_names_follow_the_store_at_opening) {
    // The name is stored while the armory is open, so it has to be left and opened again before
    // the button is read.
    store().set_chksum("namecountry1", "ارتش نو");
    play({"tap open_home", "tap open_armory", R"(expect-in country_1 "ارتش نو")"});
}

TEST_F(armory, a_skin_and_a_load_appear_in_battle) {
    const catalogue& items = home().service<const catalogue>();
    const deck_layout deck(items, *items.find("ir_airport_item"));
    const deck_place& shelter =
        *std::ranges::find(deck.places, deck_place::kind::aircraft, &deck_place::holds);
    // list_airplane_can_set holds numbers that index list_model, so the jet is found by the id of
    // the model behind each number.
    const auto f14 = std::ranges::find_if(shelter.list_airplane_can_set,
                                          [&](int nm) { return shelter.list_model[nm]->id == "ir_f14"; });
    // The model tiles are numbered by position in list_airplane_can_set, not by the number stored
    // there, hence the distance from begin().
    const std::string tap_f14 = "tap model_" + std::to_string(f14 - shelter.list_airplane_can_set.begin());

    // The third skin is locked, so it is only looked at.
    play({"tap building_5", "tap skin_1", "tap skin_2", R"(tap "اف ۱۴")", "tap skin_1", "tap building_5",
          "tap btn_customize_airport", "tap missile_3", tap_f14.c_str()});
    // The load reads 0 after the taps on load 3 and the jet. The default of -1 tells a stored 0
    // from a key that was not written.
    EXPECT_EQ(store().GetInt("ir_airport_nm_missile_shelter0", -1), 0);
    // Load 2 is the choice that must reach the battle. The airport is put down and named, and the
    // jet it sends out by its card gets a name too, so that both can be looked up.
    play({"tap missile_2", "battle ir,us untimed", "put 0 ir_airport_item flag 0 0 14 as field",
          "look object field", "tap object field", "tap card_4", "name ir_f14 jet"});

    // Skin 1 was tapped for the building and for the jet, and each is compared with entry 1 of its
    // own model's skins.
    for (const char* name : {"field", "jet"})
        EXPECT_EQ(named(name).view->skin.name, named(name).view->model().skins[1].name) << name;
    EXPECT_THAT(named("jet").get<air_craft>()->missile_loaded(), testing::Each(2));
}

TEST_F(armory, every_skin_on_offer_is_worn_in_battle) {
    const armory_tree tree(home());
    play({"battle ir,us untimed"});
    // Goes through the armory's own lists, so a unit added there is covered without a change here.
    for (int nm = 0; nm < faction_count; ++nm)
        for (const armory_item& building : tree.list_building(nm)) {
            // The building's id doubles as its name in the battle, which is how named() finds it
            // below.
            const std::string put = "put 0 " + building.entry->id + " flag 0 0 14 as " + building.entry->id;
            play({put.c_str(), "wait 0.1"});
            for (const armory_item& unit : building.listsub_building)
                if (tree.model(*unit.entry)->skins.size() > 1) {
                    // A unit whose model has one skin leaves nothing to choose. The others must be
                    // in the building's list_sub_item_skin, or the skin picked in the armory would
                    // not get to them.
                    EXPECT_THAT(named(building.entry->id).get<skin_mngr>()->list_sub_item_skin,
                                testing::Contains(unit.entry))
                        << unit.entry->id;
                }
        }
}

TEST_F(armory, locks_open_without_a_visit_and_by_the_battle_pass) {
    // Stored after the fixture opened the armory, which is left again at once: on_record has to
    // open ir_separ with no further visit, and a count of 1 leaves ir_navy_kilo at 0.
    store().set_chksum("nmwincountcountry0", 1);
    play({"tap open_home"});
    home().service<online_services>().data_mngr.on_record();
    EXPECT_EQ(store().GetInt("ir_separ", 0), 1);
    EXPECT_EQ(store().GetInt("ir_navy_kilo", 0), 0);

    const auto& items = home().service<const catalogue>();
    const armory_tree tree(home());
    int skins = 0;
    for (const strct_item_local& prize : battle_pass_seasons::load(items).current) {
        if (prize.type_battle_reward != battle_reward_type::skin)
            continue;
        // The wearer gets a condition of its own that asks for 99, so the skin starts out locked.
        // Storing the prize's active_key must then be enough for select_skin to take it.
        const armory_item wearer{items.find(prize.entry), {}, {.parts = {{.need = 99}}}};
        EXPECT_TRUE(tree.chk_unlock(wearer, prize.skin).locked());
        store().set_chksum(prize.active_key, 1);
        tree.select_skin(wearer, prize.skin);
        EXPECT_EQ(tree.selected_skin(*wearer.entry), prize.skin);
        ++skins;
    }
    // Without a skin among the season's prizes the loop would check nothing and still pass.
    EXPECT_GT(skins, 0);
}

TEST_F(armory, stored_nonsense_falls_back_and_a_drag_turns_the_model) {
    // The faction, the skin, the model and the loads are all given the same senseless index, and
    // the armory must still open and pass the audit.
    for (const char* key : {"armory_country", "ir_airport_item_skin", "ir_airport_nm_airplane_shelter0",
                            "ir_airport_nm_missile_shelter0", "ir_airport_nm_dron_pos0"})
        store().set_chksum(key, 77);
    play({"tap open_home", "tap open_armory", "tap country_0", "tap building_5", "tap btn_customize_airport",
          "audit", "tap close_panel_customize"});
    // Back from the customisation, nothing is shown until an item is tapped.
    play({"expect-no btn_customize_airport", "tap building_5"});

    const auto& viewer = *static_cast<model_viewer*>(game.app().canvas().find("model_viewer"));
    const float before = viewer.heading();
    // The drag runs to the right at one height, and that direction lowers the heading.
    play({"drag in model_viewer 0.3 0.5 to in model_viewer 0.7 0.5"});
    EXPECT_LT(viewer.heading(), before - 9);
}

TEST_F(armory, refuses_a_lock_without_a_condition) {
    std::ifstream file(data_folder() / "screens" / "armory.toml");
    std::string text(std::istreambuf_iterator<char>(file), {});
    // The # turns the entry into a TOML comment, so the lock is left without its condition. If the
    // entry is not found, insert throws out_of_range at npos and the test fails instead of passing
    // by accident.
    text.insert(text.find("us_thaad ="), "#");
    EXPECT_THROW(armory_tree(home(), data_node::parse(text, "test")), content_error);
}

} // namespace
} // namespace vx
