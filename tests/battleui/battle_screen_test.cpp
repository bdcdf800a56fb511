// What a play script cannot see: the commands that cards send, and the camera at other frame rates.

#include <optional>

#include <fmt/format.h>

#include <fstream>

#include "battleui/build/build_cursor.h"
#include "battleui/camera/cam_mngr.h"
#include "battleui/camera/minimap.h"
#include "battleui/camera/virtual_joystick.h"
#include "battleui/cards/card_cursor.h"
#include "battleui/hud/hud_dialogs.h"
#include "battleui/hud/score_board.h"
#include "battleui/hud/slot_pl_view_in_battle.h"
#include "battleui/played_battle.h"
#include "battleui/selection/multi_select_controller.h"
#include "battleui/settings/geraphic_setting.h"
#include "battleui/ui_mngr.h"
#include "core/art/model_library.h"
#include "core/capture/capture_point.h"
#include "core/cards/card_holder.h"
#include "core/content/catalogue.h"
#include "core/map/battle_map.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/camera.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pictures.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/referee.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "protocol/replay.h"
#include "units/selectable.h"

namespace vx {
namespace {

using testing::ElementsAre;

// A unit that keeps what its cards send.
struct recorder final : card_holder, selectable_unit {
    // The selectable base and the face's mybase both point at this very object, so a recorder has
    // to stay where it was created.
    recorder() : selectable_unit(this) {}
    // The row holds a copy of the face, so a test sets up the face first and shows the card
    // afterwards.
    std::vector<card_face> card_row() override { return {face}; }
    void serverdata(strct_card card) override { sent.push_back(std::move(card)); }
    void recivedata(const strct_card&) override {}

    card_face face{.mybase = this};
    std::vector<strct_card> sent;
};

// The battle is already running, with the camera over the first flag, when a test's body begins. A
// test that needs another kind of battle calls leave() first and then plays its own.
struct battle_screen : played_battle {
    battle_screen() { play({"battle ir,us", "look flag 0 0 0"}); }

    void leave() {
        sv().return_to_menu();
        // Gives the return to the menu time to finish before the next battle is played.
        game.wait(3);
    }

    // Looked up anew at each call, so it still finds the right camera after leave() and a second
    // battle.
    cam_mngr& cam() { return *home().find<cam_mngr>(); }

    // The place is measured from the player's own flag whatever the slot, so an enemy of slot 1
    // can be put right beside the player's units. The slot decides the owner and the team.
    recorder& add_unit(std::string id, vec3 from_flag, unit_type kind = unit_type::ground_unit,
                       int slot = 0) {
        const player_model& owner = player().match.room.players[slot];
        auto& body = spawn_body(player(), home().service<model_library>().get("us_abram"), 100,
                                {std::move(id), owner.netid, owner.teamtag, kind},
                                {player().flag_of(player().match.mynetid) + from_flag});
        body.myconstruct = &body.self().add<construct>("", 0s);
        return body.self().add<recorder>();
    }
};

// The return button ends patrolling and calls the aircraft back, for this command and the card's later ones.
TEST_F(battle_screen, the_return_button_marks_its_card_for_later_commands_too) {
    recorder& airport = add_unit("a", {});
    airport.face.card.is_distance_flag = true;
    // The limit is 10 from the flag: the drag to 15 sends nothing, the one to 5 is accepted.
    airport.face.card.distance_flag = 10;
    airport.face.btn_patrol_attack = airport.face.btn_return_from_attack = true;
    airport.show_card();

    play({"audit", "tap card_0_patrol", "drag card_0 to flag 0 -15 0"});
    EXPECT_TRUE(airport.sent.empty());
    play({"tap card_0_return", "drag card_0 to flag 0 -5 0"});
    // The tap on the return button sends the first command by itself and the drag sends the
    // second. Both have lost the patrol mark that the earlier tap had set.
    ASSERT_EQ(airport.sent.size(), 2u);
    for (const strct_card& sent : airport.sent) {
        EXPECT_TRUE(sent.returntoairport);
        EXPECT_FALSE(sent.is_patrol);
    }
    EXPECT_EQ(airport.sent[1].target_pos.x, player().flag_of(player().match.mynetid).x - 5);
}

// The command is made before the executing object is looked for: its new id is taken, but the card only goes.
TEST_F(battle_screen, a_card_whose_unit_has_died_takes_its_new_id_and_leaves_no_marker) {
    recorder& unit = add_unit("a", {});
    unit.face.card.is_selector = unit.face.card.must_create_uniq_id = true;
    player().panel.show_fast_bar(unit.card_row());
    const std::string& me = player().match.mynetid;
    const std::string first = player().crt_uniq_id(me);
    // The unit dies after its card is on the bar, so the card can still be dragged.
    unit.entry().myhealth->is_dead = true;
    play({"drag card_0 to flag 0 5 0"});
    EXPECT_FALSE(home().find<card_cursor>());
    EXPECT_TRUE(unit.sent.empty());
    const std::string third = player().crt_uniq_id(me);
    EXPECT_EQ(first.substr(0, first.find('-')), third.substr(0, third.find('-')));
    // An id is a prefix, a dash and a running number. With a first number of 7, the card takes 8
    // and this call gets 9, hence the difference of 2.
    EXPECT_EQ(std::stoi(third.substr(third.find('-') + 1)), std::stoi(first.substr(first.find('-') + 1)) + 2);
}

TEST_F(battle_screen, a_drag_that_is_cancelled_or_never_meets_the_ground_sends_nothing) {
    recorder& unit = add_unit("a", {});
    // A fast bar, so that nothing is selected.
    player().panel.show_fast_bar(unit.card_row());
    // Moving over the cancel area ends the drag for good: going back to valid ground before the
    // release does not revive it, and the card is still on the bar.
    play({"hold card_0 to flag 0 5 0", "move cancel", "move flag 0 5 0", "release", "expect card_0"});

    // Turned up by 60 degrees, the camera has no ground under the two screen points that the drags
    // use.
    cam().self().set_rotation(euler(-60, 0, 0));
    play({"drag card_0 to at 600 300", "tap build", "drag build_ir_base_item to at 600 300"});
    EXPECT_TRUE(unit.sent.empty());
    EXPECT_FALSE(player().match.first_builded);
}

// A card or a building held over the minimap aims at the map point that it shows there.
TEST_F(battle_screen, a_drag_over_the_minimap_aims_at_the_point_that_it_shows) {
    recorder& unit = add_unit("a", {});
    player().panel.show_fast_bar(unit.card_row());
    const map_bounds& area = player().map.definition().area;
    // 10 to the right of the first flag and 40 ahead of it, well inside its build radius.
    const vec3 aimed = player().flag_of(player().match.mynetid) + vec3(10, 0, 40);
    // The point's place within the map as a share from 0 to 1 on both axes, counted from the low
    // corner.
    const vec2 share = (vec2(aimed.x, aimed.z) - area.low) / area.size();
    // On the minimap the vertical share runs down from the top while z grows upwards, so it is
    // turned over: a share of 0.3 along z is at 0.7 on the screen.
    const std::string spot = fmt::format("in minimap {} {}", share.x, 1 - share.y);

    // The card has to come first, because opening the build menu takes its place on the panel.
    for (const char* tile : {"card_0", "build_ir_base_item"}) {
        SCOPED_TRACE(tile);
        if (std::string_view(tile) != "card_0")
            play({"tap build"});
        const std::string hold = fmt::format("hold {} to {}", tile, spot);
        play({hold.c_str(), "release"});
    }
    ASSERT_EQ(unit.sent.size(), 1u);
    // The way through the minimap's pixels costs some precision, so the target may be off by less
    // than 1.
    EXPECT_LT(flat_distance(unit.sent[0].target_pos, aimed), 1);
    EXPECT_TRUE(player().match.first_builded);
}

// A zone's marker takes its owner's colour on the classic and ground maps, and never in a replay.
TEST_F(played_battle, the_minimap_colours_a_zone_by_its_owner_on_the_older_maps_outside_replays) {
    // Each case plays its own battle, which is why this test uses played_battle, whose constructor
    // has not started one.
    const struct {
        const char* battle;
        bool replay, coloured;
    } cases[] = {{"battle ir,us ground", false, true},
                 {"battle ir,us ground", true, false},
                 {"battle ir,us new-ground", false, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.battle);
        play({each.battle});
        ASSERT_FALSE(player().all_zone.empty());
        capture_point& zone = *player().all_zone[0];
        const minimap& shown = *home().find<ui_mngr>()->MiniMap;
        // A zone without an owner is white in all three cases, so the colour checked below can
        // only come from the owner set here.
        EXPECT_EQ(shown.zone_tint(zone), ui::theme::white);
        zone.owner = player().match.room.players[1].netid;
        player().match.its_replay = each.replay;
        EXPECT_EQ(shown.zone_tint(zone), each.coloured ? player_color(1) : ui::theme::white);
        // Taken back before the battle is left, so that the flag does not reach the next case.
        player().match.its_replay = false;
        sv().return_to_menu();
        game.wait(3);
    }
}

TEST_F(battle_screen, a_card_waits_for_its_cool_down_and_for_money) {
    recorder& unit = add_unit("a", {});
    unit.face.card.key_cost = "ir_cost_base";
    unit.face.choosed = true;
    unit.face.remain_time = 3;
    unit.show_card();
    // The first drag falls into the three seconds of cool-down and is ignored. After the wait the
    // same card can be held, which creates the cursor.
    play({"expect \"3\"", "drag card_0 to flag 0 5 0", "wait 3", "hold card_0 to flag 0 5 0"});
    EXPECT_TRUE(home().find<card_cursor>());

    player().money.set_safe_money_zero();
    // The cursor goes as soon as the money does, without a frame in between, so the release that
    // follows has nothing to send. The empty list below covers this drag and the earlier one.
    EXPECT_FALSE(home().find<card_cursor>());
    play({"release"});
    EXPECT_TRUE(unit.sent.empty());
}

// Own units stand around the flag, one of them far to the side and one behind the camera, with an
// enemy in their midst. The three ways of selecting are told apart by which of these they pick up.
TEST_F(battle_screen, selects_own_units_in_front_of_the_camera) {
    recorder& heli = add_unit("heli", {4, 0, 0}, unit_type::heli);
    recorder& leader = add_unit("leader", {-4, 0, 0});
    add_unit("aside", {-22, 0, 5});
    add_unit("enemy", {0, 0, 4}, unit_type::ground_unit, 1);
    // It projects onto the middle of the screen.
    add_unit("behind", {}).self().set_position(cam().position() - cam().self().forward() * 20.f);
    const auto commanded = [&] {
        play({"drag card_0 to flag 0 0 10"});
        // The units travel as a list inside the leader's command. If the leader has received
        // nothing, size() - 1 wraps round to a huge index and at() throws, so the test fails
        // instead of reading past the end.
        return leader.sent.at(leader.sent.size() - 1).list_multi;
    };

    // The button arms the box however often it is tapped.
    play({"tap select_box", "tap select_box", "tap at 500 300", "drag at 480 260 to at 800 460",
          "expect \"2 انتخاب شده\""});
    EXPECT_TRUE(leader.selected && heli.selected);
    // The helicopter was added first but is listed after the ground units, and the leader, whose
    // card is dragged, comes first.
    EXPECT_THAT(commanded(), ElementsAre("leader", "heli"));
    // Only a drawn box gives the button its colour back; the other two leave it green.
    auto& selection =
        dynamic_cast<multi_select_controller&>(*home().service<ui::canvas>().find("selection_box"));
    // Taken after a drawn box, when the button is back to its own colour.
    const color plain = selection.button_tint();
    play({"tap select_box"});
    EXPECT_EQ(selection.button_tint(), color(0, 1, 0, 1));
    // The unit at the side is in view and joins the other two. The enemy, and the unit behind the
    // camera that projects onto the screen, stay out.
    play({"expect-view flag 0 0 0 1", "tap select_in_view"});
    EXPECT_FALSE(selection.active_multiselect());
    EXPECT_EQ(selection.button_tint(), color(0, 1, 0, 1));
    EXPECT_THAT(commanded(), ElementsAre("leader", "aside", "heli"));
    play({"tap select_box", "tap select_all", "tap select_box", "drag at 480 260 to at 800 460"});
    EXPECT_EQ(selection.button_tint(), plain);
    // Selecting all ignores the view, so the unit behind the camera is in, but the helicopter is
    // out. The command goes to three units although the text counting three is not on the screen.
    play({"tap select_all", "expect-no \"3 انتخاب شده\""});
    EXPECT_FALSE(heli.selected);
    EXPECT_THAT(commanded(), ElementsAre("leader", "aside", "behind"));
    // The leader stands at -4, so this tap picks it alone, and a command for a single unit carries
    // an empty list.
    play({"tap flag 0 -4 0"});
    EXPECT_THAT(commanded(), ElementsAre());
    EXPECT_TRUE(heli.sent.empty());
}

TEST_F(battle_screen, holds_the_player_until_a_rated_result_has_been_answered) {
    auto& reports = home().service<online_services>().matches;
    auto& hud = *home().find<ui_mngr>();
    player().match.selectedmode = gamemode::one_vs_ons;
    reports.start_game();
    // Holds the kinds of report whose sending has begun since the subscription, in order.
    std::vector<report_kind> sent;
    reports.on_status.subscribe(hud, [&](report_kind kind, report_status status) {
        if (status == report_status::sending)
            sent.push_back(kind);
    });
    bool held = false;
    hud.on_must_wait.subscribe(hud, [&] { held = true; });

    hud.back_to_main();
    hud.show_result({result_code::victory});
    hud.back_to_main();
    // Leaving during the match counts as a loss. The victory shown afterwards adds no report of a
    // win, and the second attempt to leave is held back too.
    EXPECT_THAT(sent, ElementsAre(report_kind::loss));
    EXPECT_TRUE(held);

    // The player is let go only after the report has been answered, so the wait has to come before
    // the next attempt.
    ASSERT_TRUE(game.wait_until([&] { return !reports.must_set_data_match(); }, 30));
    hud.back_to_main();
    EXPECT_TRUE(game.wait_until([&] { return !home().find<ui_mngr>(); }, 5));
}

// A report still on its way, of an earlier match left behind, holds the player in a running match too.
TEST_F(battle_screen, a_report_on_its_way_holds_the_player_in_a_running_match) {
    auto& reports = home().service<online_services>().matches;
    auto& hud = *home().find<ui_mngr>();
    player().match.selectedmode = gamemode::one_vs_ons;
    reports.start_game();
    reports.act_exit();
    // Makes sure of the unusual state that the test is about: the match is running and a report is
    // open at once.
    ASSERT_TRUE(player().match.game_start && reports.must_set_data_match());
    bool held = false;
    hud.on_must_wait.subscribe(hud, [&] { held = true; });
    hud.back_to_main();
    EXPECT_TRUE(held);
    // The refused attempt must not end the match either; the player can go on playing until the
    // answer is there.
    EXPECT_FALSE(player().match.game_end);

    ASSERT_TRUE(game.wait_until([&] { return !reports.must_set_data_match(); }, 30));
    hud.back_to_main();
    EXPECT_TRUE(player().match.game_end);
    // The text says that the game was left without permission before its end.
    play({"wait 0.3", "expect \"خروج غیر مجاز پیش از اتمام بازی\""});
}

// A win and a bonus show a spinner while they are on their way; the image takes the colour of each answer.
TEST_F(battle_screen, the_upload_status_shows_a_report_on_its_way_and_colours_its_answer) {
    auto& reports = home().service<online_services>().matches;
    player().match.selectedmode = gamemode::one_vs_ons;
    reports.start_game();
    home().find<ui_mngr>()->show_result({result_code::victory});
    const ui::widget& spinner = *game.app().canvas().find("btn_data_send_result");
    auto& image = *static_cast<ui::icon*>(game.app().canvas().find("img_data_send_result"));
    EXPECT_TRUE(spinner.visible() && image.visible());
    const color before = image.tint();

    using enum report_kind;
    using enum report_status;
    struct step_case {
        report_kind kind;
        report_status status;
        bool spinning;
        color tint;
    };
    const color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // The steps build on each other, so their order matters. A sending leaves the colour of the
    // last answer, a refused win leaves the spinner turning, and a loss neither starts the spinner
    // nor touches the colour.
    const step_case steps[] = {{win, failed, true, red},        {win, sending, true, red},
                               {win, refused, true, red},       {bonus, sending, true, red},
                               {bonus, accepted, false, green}, {loss, sending, false, green},
                               {loss, refused, false, green},   {win, accepted, false, green}};
    // Were the image red from the start, the first step would prove nothing.
    EXPECT_NE(before, red);
    for (const auto& step : steps) {
        // The signal is raised directly, so no report is really sent and each answer can be
        // chosen.
        reports.on_status(step.kind, step.status);
        EXPECT_EQ(spinner.visible(), step.spinning) << int(step.kind) << int(step.status);
        EXPECT_EQ(image.tint(), step.tint) << int(step.kind) << int(step.status);
    }
    // The steps end with a green image and no spinner. Both are set up afresh here, so that the
    // refused loss has a spinner to stop and a colour to leave alone.
    image.tint(before);
    reports.on_status(win, sending);
    reports.on_status(loss, refused);
    EXPECT_FALSE(spinner.visible()) << "a refused loss stops the spinner";
    EXPECT_EQ(image.tint(), before) << "and keeps the colour";
}

TEST_F(battle_screen, the_back_key_asks_to_leave_over_the_result_too_and_its_answer_empties_the_banner) {
    auto& hud = *home().find<ui_mngr>();
    // The first back key asks over the result, the second closes the question and the third opens
    // it again, so that there is one for the tap on yes to answer.
    sv().end_match({result_code::defeat, "تمام ساختمان های شما نابود شده اند"});
    play({"wait 0.3", "expect \"شما شکست خوردید\"", "key back", "expect \"آیا میخواهید از بازی خارج شوید؟\"",
          "key back", "wait 0.1", "expect-no panel_pause", "key back", "wait 0.2"});
    // While a report is on its way the player stays, and sees only the wait.
    auto& reports = home().service<online_services>().matches;
    player().match.selectedmode = gamemode::one_vs_ons;
    reports.start_game();
    reports.act_exit();
    ASSERT_TRUE(reports.must_set_data_match());
    // The answer clears the result and the question at once, even though the player cannot leave
    // yet.
    play({"tap yes", "expect-no \"شما شکست خوردید\"", "expect-no panel_pause"});
    EXPECT_TRUE(home().find<ui_mngr>());
    ASSERT_TRUE(game.wait_until([&] { return !reports.must_set_data_match(); }, 30));
    hud.pausetomenu();
    EXPECT_TRUE(game.wait_until([&] { return !home().find<ui_mngr>(); }, 5));
}

// Once the money runs out, the marker stays where it was and the drag moves it no more; a land building is
// placed unturned, on the ground under the finger.
TEST_F(battle_screen, a_building_marker_waits_for_money_and_places_a_land_building_unturned) {
    play({"tap build", "hold build_ir_base_item to flag 0 10 30"});
    auto* marker = home().find<build_cursor>();
    ASSERT_TRUE(marker);
    const vec3 held = marker->ghost_holder()->position();
    // The marker floats half a unit above the ground while it is held; the place it reports lies
    // on the ground itself, at height 0.
    EXPECT_NEAR(held.y, 0.5f, 1e-3f);
    EXPECT_TRUE(marker->can_use);
    const pose placed = marker->place();
    // Unturned here means four zeros, which is not the identity rotation quat(1, 0, 0, 0).
    EXPECT_EQ(placed.rotation, quat(0, 0, 0, 0));
    EXPECT_EQ(placed.position.y, 0);
    EXPECT_LT(flat_distance(placed.position, held), 1e-3f);

    const int money = player().money.get_safe_money();
    player().money.reduce_money_safe(money);
    play({"move flag 0 -20 30"});
    // Running out of money keeps the same marker alive, in contrast to a held card, whose cursor
    // disappears.
    ASSERT_EQ(home().find<build_cursor>(), marker);
    EXPECT_EQ(marker->ghost_holder()->position(), held);
    player().money.add_safe_money(money);
    // The same move is played once more now that the money is back, and this time the marker
    // follows.
    play({"move flag 0 -20 30"});
    EXPECT_LT(flat_distance(marker->ghost_holder()->position(),
                            player().flag_of(player().match.mynetid) + vec3(-20, 0, 30)),
              1);
    play({"release"});
    EXPECT_FALSE(home().find<build_cursor>());
    EXPECT_TRUE(player().match.first_builded);
}

TEST_F(battle_screen, the_build_bar_comes_back_when_asked_and_stays_away_from_open_cards_unless_forced) {
    auto& hud = *home().find<ui_mngr>();
    recorder& unit = add_unit("u", {4, 0, 4});
    player().panel.show_cards(unit, unit.card_row());
    // With a unit's cards open, the plain request leaves the panel as it is, while reset_builder()
    // replaces the cards.
    hud.set_dif_btn_builder();
    EXPECT_EQ(player().panel.shows(), command_panel::content::cards);
    hud.reset_builder();
    EXPECT_EQ(player().panel.shows(), command_panel::content::build_menu);
    // On an empty panel the plain request is enough to bring the menu.
    player().panel.clear();
    hud.set_dif_btn_builder();
    EXPECT_EQ(player().panel.shows(), command_panel::content::build_menu);
}

TEST_F(battle_screen, the_oil_hint_shows_only_for_the_two_oil_modes_of_a_classic_map) {
    auto& hud = *home().find<ui_mngr>();
    const struct {
        float mode;
        int kind;
        bool shown;
    } cases[] = {{1, map_kind::classic, true},    {2, map_kind::classic, true},
                 {0, map_kind::classic, false},   {1.5f, map_kind::classic, false},
                 {3, map_kind::classic, false},   {1, map_kind::ground, false},
                 {2, map_kind::new_ground, false}};
    for (const auto& each : cases) {
        play({"set show_hint1 0", "set show_hint2 0"});
        // The mode comes from the settings and the map's kind from the room, so both are set for
        // each case.
        player().settings.set_chksum("sv_is_oil_mode", each.mode);
        player().match.room.battle_mode = each.kind;
        // Removes the hint of the case before, which would otherwise still be found.
        hud.places.popups->clear();
        show_hint(*hud.places.popups, player());
        EXPECT_EQ(bool(hud.places.popups->find("panel_hint")), each.shown) << each.mode;
    }
}

// The goal is each member's share times the team's players, written as it stands; mode 0 hides the display
// and a mode the game does not know, a fraction between two included, leaves it empty.
TEST_F(battle_screen, the_oil_texts_give_each_teams_goal_as_it_stands) {
    auto& hud = *home().find<ui_mngr>();
    const struct {
        float mode;
        // Null expects no label at all, an empty text expects a label with nothing in it.
        const char* text;
    } cases[] = {{2, "میزان استخراج نفت:0/12.5"},
                 {1, "میزان استخراج نفت:0/12.5"},
                 {3, "میزان مالکیت:0/30000"},
                 {4, ""},
                 {1.5f, ""},
                 {0, nullptr}};
    // Each team has one player in this battle, so the goal equals the share: 12.5 x 1 stays 12.5
    // and is not rounded.
    player().settings.set_chksum("sv_oil_must_earn", 12.5f);
    player().settings.set_chksum("sv_zone_must_earn", 30000.0f);
    for (const auto& each : cases) {
        player().settings.set_chksum("sv_is_oil_mode", each.mode);
        auto& board = hud.places.popups->add<score_board>(player(), nullptr);
        for (const char* name : {"oil_0", "oil_1"}) {
            const auto* text = dynamic_cast<const ui::label*>(board.find(name));
            // The cast of a label that was not found gives null, so this compares whether the
            // label exists before its text is read.
            ASSERT_EQ(bool(text), bool(each.text)) << each.mode;
            if (text) {
                EXPECT_EQ(text->text(), each.text) << each.mode;
            }
        }
        // The next case adds its own board, so this one has to go first.
        board.destroy();
    }
}

TEST_F(battle_screen, a_message_lasts_three_seconds_of_game_time_and_a_newer_one_replaces_it) {
    auto& hud = *home().find<ui_mngr>();
    hud.show_msg("نخست");
    game.wait(1);
    hud.show_msg("دوم");
    // The second message is still there 2.5 seconds after it was shown, 3.5 after the first, so it
    // has its own three seconds. At 3.1 it is gone.
    play({"expect-no \"نخست\"", "wait 2.5", "expect \"دوم\"", "wait 0.6", "expect-no message"});
    // A recording runs three times as fast.
    home().time_scale = 3;
    hud.show_msg("سوم");
    // The script's waits are not scaled: 0.9 seconds are 2.7 of game time and the message stays,
    // 1.1 are 3.3 and it has gone.
    play({"wait 0.9", "expect \"سوم\"", "wait 0.2", "expect-no message"});
}

TEST_F(battle_screen, shows_what_the_coordinator_is_waiting_for) {
    leave();
    play({"battle ir,us,ch,ru rated"});
    // The panel shows for as long as this optional text has a value; reset() takes it away again.
    sv().setup.txt_panel_wait_others = "آماده سازی نبرد.....";
    play({"audit", "expect panel_wait_others"});
    sv().setup.txt_panel_wait_others.reset();

    sv().net_chker.count_disconect();
    // No request has come from the ally yet, so the exchange panel offers nothing to accept.
    // Sending money closes it and leaves 8000.
    play({"audit", "expect net_warning", "tap exchange", "expect-no accept", "tap plus", "tap send_money",
          "expect \"8000$\"", "expect-no panel_money"});

    // A request for 9000 is more than the 8000 left, so accepting it only shows the amount and
    // keeps the panel open. With 3000 it goes through: 8000 - 3000 = 5000.
    sv().transfers.recivedreqmoney = true;
    sv().transfers.nm_money_ally_reg = 9000;
    play({"tap exchange", "audit", "tap accept", "expect \"مبلغ 9000\""});
    sv().transfers.nm_money_ally_reg = 3000;
    play({"tap accept", "expect \"5000$\"", "expect-no panel_money"});
}

TEST_F(battle_screen, the_panel_shows_while_the_match_waits_and_the_hint_and_microphone_follow_the_clock) {
    leave();
    ui_mngr* hud = nullptr;
    bool exchange_in_wait = false, hint_before_clock = false;
    // This signal comes before the start signal, so the pointer is set when the next callback uses
    // it. Both subscriptions belong to the server and serve the second battle too, where the
    // pointer is renewed.
    sv().on_battle_shown.subscribe(sv(), [&] { hud = home().find<ui_mngr>(); });
    sv().on_battle_start.subscribe(sv(), [&](pl_controller&) {
        const ui::widget* exchange = hud->places.status->find("exchange");
        exchange_in_wait = exchange && exchange->shown() && sv().setup.txt_panel_wait_others;
        hint_before_clock = hud->places.popups->find("panel_hint");
    });
    play({"set show_hint2 0", "battle ir,us,ch,ru hints rated"});
    // This also proves that the callback ran; otherwise the false of the next check would merely
    // be its starting value.
    EXPECT_TRUE(exchange_in_wait);
    EXPECT_FALSE(hint_before_clock);
    EXPECT_TRUE(hud->places.popups->find("panel_hint"));
    EXPECT_TRUE(hud->mic_ctrl->shown());

    // Nobody hears the player of a custom game.
    leave();
    play({"battle ir,us hints"});
    EXPECT_FALSE(hint_before_clock);
    EXPECT_TRUE(hud->places.popups->find("panel_hint"));
    EXPECT_FALSE(hud->mic_ctrl->shown());
    // The other player's slot still has its voice sign; it is the player's own microphone that is
    // hidden.
    EXPECT_TRUE(hud->list_slot_player[1]->find("voice"));
    EXPECT_FALSE(hud->places.status->find("exchange"));
}

// With "special_log", the damage total's two lines go to the error log under the account id, as the
// coordinator's own do; the capped total keeps its fraction.
TEST_F(battle_screen, the_damage_total_is_traced_through_the_coordinators_log) {
    std::vector<std::string> lines;
    home().service<log_stream>().on_line.subscribe(sv(), [&](log_level level, std::string_view line) {
        // Other errors may be logged as well, so only the lines about the total are kept.
        if (level == log_level::error && line.find("sum damage") != std::string_view::npos)
            lines.emplace_back(line);
    });
    play({"set special_log 1"});
    // Taking half a point off the other player's value gives a total of 0.5, a number that
    // rounding to a whole would change.
    player().match.room.players[1].damage -= 0.5f;
    sv().end_match({result_code::victory});
    const std::string account = home().service<online_services>().host.account_id();
    EXPECT_THAT(lines,
                ElementsAre(account + ":sum damage befor round0.5", account + ":sum damage after round0.5"));
}

// The stored settings are applied once the clock is set.
TEST_F(battle_screen, the_stored_settings_come_after_the_clock) {
    leave();
    ui_mngr* hud = nullptr;
    // Stays empty until the clock is set, which tells a speed of 0 read at that moment from a
    // callback that never ran.
    std::optional<float> at_clock;
    sv().on_battle_shown.subscribe(sv(), [&] { hud = home().find<ui_mngr>(); });
    sv().on_battle_start.subscribe(sv(), [&](pl_controller& player) {
        // The referee belongs to the battle's player, so the subscription has to wait for the
        // start signal, which still comes before the clock is set.
        player.self().get<referee>()->on_set_time.subscribe(
            player, [&] { at_clock = hud->geraphicbase->speedtouch; });
    });
    play({"set speedtouch 60", "battle ir,us rated"});
    ASSERT_TRUE(at_clock);
    EXPECT_EQ(*at_clock, 0);
    EXPECT_EQ(hud->geraphicbase->speedtouch, 60);
}

TEST_F(battle_screen, a_replay_has_its_own_controls_and_none_of_the_players) {
    const temporary_folder folder;
    // Written while the battle still runs, because its players go into the recording. The stream
    // is a temporary that closes at the end of the statement, so the file is complete before the
    // replay reads it.
    std::ofstream(folder.path / replay_file_name) << write_replay({.players = sv().match.room.players});
    leave();
    sv().replay.start(folder.path);
    play({"wait-for replay_fast", "tap replay_fast", "tap replay_details", "audit", "expect \"last money\"",
          "expect-no build", "expect-no money"});
    EXPECT_EQ(home().time_scale, 3);
    // Leaving a replay through the pause question goes straight out, with no result shown.
    play({"tap pause", "tap yes", "wait-gone minimap", "expect-no result"});
}

// Each frame the camera covers 19.2% of the way that the frame's drag step or joystick asks for, whatever
// the frame time; the rest of a drag step is never made up.
TEST_F(battle_screen, the_camera_takes_a_share_of_each_frames_step_within_the_frame) {
    constexpr float share = 1 - 0.8081f;
    // Puts the camera back over the flag, then feeds the input before each frame and returns the
    // distance covered. The input is taken by reference, so a callable with its own state is not
    // copied.
    const auto travel = [&](auto&& input, int frames, float frame_time) {
        play({"look flag 0 0 0"});
        const vec3 from = cam().position();
        for (int i = 0; i < frames; ++i) {
            input();
            game.app().frame(frame_time);
        }
        return cam().position() - from;
    };
    const auto drag = [&] { cam().drag({0, 90}); };
    for (const float frame_time : {1.f / 15, 1.f / 120}) {
        SCOPED_TRACE(frame_time);
        // One step of 90 moves the camera 90 x 0.1919, about 17.3, at both frame times.
        EXPECT_NEAR(travel(drag, 1, frame_time).z, 90 * share, 0.01f);
        // Drags in the first frame and does nothing in the nine after it. The total is still the
        // share of one step, and the camera goes against the finger's sideways movement, hence the
        // minus on x below.
        auto once = [&, done = false]() mutable {
            if (!std::exchange(done, true))
                cam().drag({30, -60});
        };
        const vec3 moved = travel(once, 10, frame_time);
        EXPECT_NEAR(moved.x, -30 * share, 0.01f);
        EXPECT_NEAR(moved.z, -60 * share, 0.01f);
    }

    // The touch speed of the battle's settings only limits each step.
    geraphic_setting& settings = *home().find<ui_mngr>()->geraphicbase;
    // A limit of 200 is above the step of 90 and changes nothing; a limit of 50 cuts the step to
    // 50, which gives about 9.6.
    settings.settoucspeed(200);
    EXPECT_NEAR(travel(drag, 1, 1.f / 60).z, 90 * share, 0.01f);
    settings.settoucspeed(50);
    EXPECT_NEAR(travel(drag, 1, 1.f / 60).z, 50 * share, 0.01f);
    settings.settoucspeed(100);

    // The joystick's step is its speed, 30, times its deflection, in every frame; a drag waits meanwhile.
    const auto stick = [&] { cam().joystick = {0.2f, 0}; };
    for (const float frame_time : {1.f / 15, 1.f / 120})
        EXPECT_NEAR(travel(stick, 3, frame_time).x, 3 * 30 * 0.2f * share, 0.02f);
    // The stick is still deflected from the last run, so the drag that follows is kept waiting.
    const vec3 held = cam().position();
    cam().drag({0, 90});
    game.app().frame(1.f / 60);
    EXPECT_NEAR(cam().position().x - held.x, 30 * 0.2f * share, 0.01f);
    EXPECT_EQ(cam().position().z, held.z);
    cam().joystick = {};
    game.app().frame(1.f / 60);
    // No new drag is made here: the waiting one is carried out in the first frame after the stick
    // is released.
    EXPECT_NEAR(cam().position().z - held.z, 90 * share, 0.01f);
}

TEST_F(battle_screen, the_joystick_can_ease_back_to_the_middle) {
    auto* stick = dynamic_cast<VirtualJoystick*>(home().service<ui::canvas>().find("joystick"));
    ASSERT_TRUE(stick);
    cam().joystick = {0.8f, -0.6f};
    const routine_handle easing = stick->run(stick->stopmove());
    std::vector<float> lengths;
    // Forty rounds of six frames are four seconds, with one length noted for each tenth.
    for (int tenth = 0; tenth < 40; ++tenth) {
        for (int frame = 0; frame < 6; ++frame)
            game.app().frame(1.f / 60);
        lengths.push_back(glm::length(cam().joystick));
    }
    // The first tenth passes before the first step; each step then halves it at 60 frames a second.
    EXPECT_NEAR(lengths[1] / lengths[0], 0.5f, 0.1f);
    // Sorting by greater also accepts equal neighbours, so the length may stand still but must not
    // grow.
    EXPECT_TRUE(std::ranges::is_sorted(lengths, std::greater<>()) || lengths.back() == 0);
    EXPECT_LT(lengths.back(), 1e-5f);
    EXPECT_FALSE(easing.running());
    // Both axes shrink in proportion, so the stick keeps pointing the same way, at about -0.64
    // radians, however short it has become.
    EXPECT_NEAR(glm::atan(cam().joystick.y, cam().joystick.x), glm::atan(-0.6f, 0.8f), 0.01f);
}

TEST_F(battle_screen, a_trembling_finger_moves_nothing_and_a_pinch_moves_a_little) {
    play({"look flag 0 0 0"});
    const vec3 from = cam().position();
    // Thirty small drags together would be a clear movement, so the exact comparison below shows
    // that they are not added up.
    for (int i = 0; i < 30; ++i) {
        cam().drag({2, -1.5f});
        game.app().frame(1.f / 60);
    }
    EXPECT_EQ(cam().position(), from);

    // Each unit that two fingers spread aims 0.1 lower, and each frame of the pinch covers 6.2% of that way.
    const float spread = from.y < 22 ? -40.f : 40.f;
    const std::string pinch = fmt::format("pinch {}", spread);
    play({pinch.c_str()});
    const vec3 now = cam().position();
    // A spread of 40 aims 4 lower, and one frame covers 4 x 0.0616, about 0.25.
    EXPECT_NEAR(from.y - now.y, spread * 0.1f * (1 - 0.9384f), 0.01f);
    // A spread without two fingers down is no pinch.
    cam().pinch(spread);
    game.app().frame(1.f / 60);
    EXPECT_EQ(cam().position(), now);
}

} // namespace
} // namespace vx
