// What a play script cannot arrange or cannot see, in the real app.

#include <gtest/gtest.h>

#include "core/safe_calculator.h"
#include "engine/device/clipboard.h"
#include "engine/device/device_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pictures.h"
#include "engine/ui/scroll.h"
#include "engine/world.h"
#include "lab/drive/script_commands.h"
#include "match/server_base.h"
#include "menu/home/video_player.h"
#include "menu/menu_button.h"
#include "menu/sign_in/login_mngr.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"
#include "support/memory_microphone.h"

namespace vx {
namespace {

// Runs the real app up to the main menu, past the starter screen and panel_force_data, and lets
// the tests mix script lines with direct changes to the store and the services.
struct main_menu : testing::Test {
    main_menu() {
        lab::add_screen_commands(commands);
        online().startup.developer_name = "tester";
        play({"scene 1", "wait-for btn_starter_menu", "tap btn_starter_menu", "wait-gone panel_force_data"});
    }

    // Runs the lines in order. A failed ASSERT returns from play alone, so the rest of that list
    // is skipped while the test itself goes on; the trace names the line that failed.
    void play(std::initializer_list<const char*> lines) {
        for (const char* each : lines) {
            SCOPED_TRACE(each);
            lab::script_line line(each, each);
            ASSERT_NO_THROW(commands.at(line.text())(game, line));
        }
    }
    world& in() { return game.app().world(); }
    safeCalculator& store() { return in().service<safeCalculator>(); }
    online_services& online() { return in().service<online_services>(); }
    server_base& sv() { return in().service<server_base>(); }

    // Declared before game and so destroyed after it: once a test provides it, the app works with
    // this very object.
    memory_microphone mic;
    lab::driver game{{}};
    lab::command_table commands;
};

TEST_F(main_menu, custom_room_holds_the_choices) {
    // With this switch at 0, the tap on country 2 for the first seat is answered by a refusal, and
    // that seat still has country 0 at the end.
    store().set_chksum("can_play_full_in_custome", 0);
    play({"tap play",
          "tap mode",
          "tap mode_4",
          "expect-no count",
          "tap count_player",
          "tap count_player_1",
          "tap seat_0/country",
          "tap country_2",
          R"(expect "این کشور قابل انتخاب نیست")",
          "tap message/ok",
          "tap seat_3/country",
          "tap country_5",
          "tap seat_3/difficulty",
          "tap difficulty_3",
          "tap seat_3/team",
          "tap team_0",
          "tap count_player",
          "tap count_player_0",
          "tap count_player",
          "tap count_player_1",
          "tap time_mode",
          "tap time_mode_1",
          "tap map_kind_1",
          "tap search"});

    const match_state& match = sv().match;
    // Name, team and country of all seats go into one string, so a single comparison also covers
    // their number and order.
    std::string seats;
    for (const player_model& each : match.room.players)
        seats += each.netid + ' ' + each.teamtag + ' ' + std::to_string(each.nm_country) + ", ";
    // The count went back and forth, and every seat kept its team.
    EXPECT_EQ(seats, "player_offline team0 0, (ai)1 team1 2, (ai)2 team0 4, (ai)3 team0 5, ");
    // The last seat is the one whose country, difficulty and team were chosen by hand; all three
    // have outlived the change of count.
    EXPECT_EQ(match.room.players.back().dificulty, 3);
    EXPECT_EQ(match.room.battle_mode, map_kind::ground);
    EXPECT_FALSE(match.game_without_time);
}

// Every choice of the offline set-up rebuilds the room at once, before any search.
TEST_F(main_menu, the_custom_money_and_time_reach_the_room_as_they_are_chosen) {
    play({"tap play", "tap mode", "tap mode_4", "tap money_mode", "tap money_mode_2", "tap time_mode",
          "tap time_mode_1"});
    EXPECT_EQ(sv().match.nm_custome_money, 2);
    EXPECT_FALSE(sv().match.game_without_time);
}

// The coordinator's own name becomes "player1" while it has none; the seat takes the stored name as it is.
TEST_F(main_menu, the_custom_room_names_the_player_as_stored) {
    store().set_chksum("name", "");
    sv().match.myname.clear();
    play({"tap play", "tap mode", "tap mode_4"});
    EXPECT_EQ(sv().match.room.players.at(0).name, "");
    EXPECT_EQ(sv().match.myname, "player1");
    EXPECT_EQ(sv().match.room.players.at(1).netid, "(ai)1");
}

// A battle that loads keeps the room it was given; the tutorial shows no offline set-up to act on.
TEST_F(main_menu, the_custom_room_stands_while_its_battle_loads) {
    play({"tap play", "tap mode", "tap mode_4"});
    // Set by hand to stand for a battle that is loading. The taps that follow still reach the
    // menu, but neither the money nor the team of seat 1 may change.
    sv().setup.game_ready = true;
    play({"tap money_mode", "tap money_mode_2", "tap seat_1/team", "tap team_0"});
    EXPECT_EQ(sv().match.nm_custome_money, 0);
    EXPECT_EQ(sv().match.room.players.at(1).teamtag, "team1");
    // Taken back before the mode is changed, so that it is the tutorial that hides the set-up and
    // not the loading battle.
    sv().setup.game_ready = false;
    play({"tap mode", "tap mode_0", "expect-no money_mode", "expect-no count_player"});
}

// Placed by choosing ranked two against two, for a player past the experience gate who is no guest and
// wants no duel; gone with everything else once the lobby is emptied, until the mode is chosen again.
TEST_F(main_menu, the_friend_chooser_stands_in_the_first_slot_while_its_mode_is_chosen) {
    store().set_chksum("quest", 0);
    store().set_chksum("xp_need_online", 100.f);
    // Exactly at the gate is not past it: 100 against 100 shows the plain seat, and 101 below
    // brings the chooser.
    store().set_chksum("xp", 100);
    play({"tap play", "tap mode", "tap mode_1", "tap count", "tap count_1", "expect seat_0",
          "expect-no iwantinvite"});
    store().set_chksum("xp", 101);
    // Another mode is chosen first, because the chooser is placed by the choice of the mode, not
    // by the new experience alone.
    play({"tap mode", "tap mode_3", "expect-no iwantinvite", "tap mode", "tap mode_1",
          "expect-in seat_0 iwantinvite"});
    // The icon is looked up at each call, since the slot may have been built again in between.
    const auto tint = [&] { return static_cast<ui::icon*>(game.app().canvas().find("img_pic"))->tint(); };
    EXPECT_EQ(tint(), ui_menu::color_deselect);
    play({"tap iwantinvite"});
    EXPECT_TRUE(sv().search.iwantinvite);
    EXPECT_EQ(tint(), ui_menu::color_select);
    play({"tap iwantinvite"});
    EXPECT_FALSE(sv().search.iwantinvite);
    EXPECT_EQ(tint(), ui_menu::color_deselect);
    // Turned on once more, so that the change to the duel mode has a wish to clear.
    play({"tap iwantinvite"});
    play({"tap mode", "tap mode_2", "expect-no iwantinvite"});
    EXPECT_FALSE(sv().search.iwantinvite);
    // A guest does not get the chooser, even past the gate.
    store().set_chksum("quest", 1);
    play({"tap mode", "tap mode_1", "expect-no iwantinvite"});
    store().set_chksum("quest", 0);

    play({"tap mode", "tap mode_3", "tap mode", "tap mode_1", "expect-in seat_0 iwantinvite"});
    // The wait gives the menu time to notice the empty lobby. The chooser then has to come back by
    // way of another mode.
    sv().lobby.clear();
    play({"wait 0.1", "expect-no iwantinvite", "tap mode", "tap mode_3", "tap mode", "tap mode_1",
          "expect-in seat_0 iwantinvite"});
}

// The search button itself asks for a duel, past no gate of the duel buttons.
TEST_F(main_menu, the_search_button_of_the_duel_mode_searches_for_a_duel) {
    store().set_chksum("xp_need_online", 100.f);
    // Far below the gate, so that a search which did ask for experience would be stopped here.
    store().set_chksum("xp", 0);
    play({"tap play", "tap mode", "tap mode_2", "tap search"});
    // A message may answer the first tap. It is closed and the search tapped again; without one,
    // the first tap stands.
    if (!game.find({"message"}).empty())
        play({"tap message/ok", "tap search"});
    // What the search meets next depends on the network, not on the mode.
    play({R"(expect-no "برای درخواست دوئل")"});
    EXPECT_TRUE(sv().search.iwant_duel);
    EXPECT_EQ(sv().match.selectedmode, gamemode::one_vs_ons);
    // Ends the search, whatever it has come to by now.
    sv().search.stop_search_game();
}

TEST_F(main_menu, faction_arrows_and_map_kinds_still_answer_while_a_search_runs) {
    // Both keys are written before the play page is opened, so that it opens with them.
    store().set_chksum("old_game_mode", 1);
    store().set_chksum("ch_country", 1);
    play({"tap play", "tap mode", "tap mode_1"});
    // Only the flag is set, so the menu takes a search to be running without any request being
    // made. It is cleared by hand at the end for the same reason.
    sv().search.search_game = true;
    const int before = store().GetInt("nm_country", 0);
    play({"tap next_country", "tap map_kind_0"});
    EXPECT_NE(store().GetInt("nm_country", 0), before);
    EXPECT_EQ(sv().search.selected_action_mode, map_kind::classic);
    sv().search.search_game = false;
}

TEST_F(main_menu, the_newest_enabled_map_kind_is_chosen) {
    EXPECT_EQ(sv().search.selected_action_mode, map_kind::new_ground);
    store().set_chksum("ground_war_game_new_mode", 0);
    // on_settings makes the choice again: with the newest kind switched off, it falls to ground.
    online().downloads.on_settings();
    EXPECT_EQ(sv().search.selected_action_mode, map_kind::ground);
}

TEST_F(main_menu, a_far_place_takes_the_last_row_of_the_score_board) {
    // The rows are waited for before the data is replaced, so that the first answer does not
    // arrive later and overwrite it.
    play({"tap open_score_board", "wait-for place_1"});
    score_board_service& board = online().score_board;
    // Ten equal rows with a name too long for its place and with markup in it, which the audit has
    // to find well laid out. The score must show as plain digits without separators.
    board.scoreboard_data.assign(
        10, {"a very long name that will never fit into its row <b> WWWWWWWWWWWWWWW", 31'000'000});
    // Place 9 is among the ten rows, so no row of the player's own is added and the stored name
    // does not appear.
    board.player_rank = 9;
    board.on_score_board();
    play({"expect place_10", R"(expect "31000000")", R"(expect-no "31٬000٬000")", R"(expect-no "tester")",
          "audit"});
    // Place 1234 is beyond the list, so the tenth row is given up for the player's own place and
    // name.
    board.player_rank = 1234;
    board.on_score_board();
    play({"expect place_9", "expect-no place_10", "expect place_1234", R"(expect "tester")", "audit"});
}

TEST_F(main_menu, the_rank_arrows_step_the_strip_from_where_it_is_and_stop_at_its_ends) {
    store().set_chksum("xp", 900'000);
    play({"tap open_profile", "tap open_ranks", "wait-for rank_0", "expect-no \"تجربه‌ی لازم\""});
    // at(0) throws if the strip is missing and the cast throws if it is no scroll, so neither can
    // pass unnoticed.
    auto& strip = dynamic_cast<ui::scroll&>(*game.find({"strip"}).at(0));
    // It opens where it was, not at the player's own rank.
    EXPECT_EQ(strip.position(), 0);
    play({"tap decrease"});
    // Long enough for the move to end, so that the position read is the resting one.
    game.wait(0.5f);
    EXPECT_EQ(strip.position(), 0);
    play({"tap increase"});
    game.wait(0.5f);
    const float step = strip.position();
    EXPECT_GT(step, 100);
    // The second press comes while the first move runs: it goes one step on from where the strip is then.
    play({"tap increase", "tap increase"});
    game.wait(0.5f);
    // Both presses start near one step. The first heads for two steps; the second adds one to a
    // position just past the start, so the strip ends above two steps but short of three.
    EXPECT_GT(strip.position(), 2 * step + 1);
    EXPECT_LT(strip.position(), 3 * step);
    // More presses than the strip has steps, so it must come to rest at its end.
    for (int i = 0; i < 30; ++i)
        play({"tap increase"});
    game.wait(0.5f);
    EXPECT_NEAR(strip.position(), strip.reach(), 1);
}

// The coordinator's refusal still changes the caption; the drop-down's own wait does not.
TEST_F(main_menu, the_server_caption_follows_the_choice_but_not_the_wait) {
    // A second server gives the drop-down something to change to. Tiles count from 0 and captions
    // from 1, so server_1 reads as 2.
    online().downloads.servers.push_back({"2", "127.0.0.1", "1"});
    store().set_chksum("serverlistip1", "127.0.0.1");
    store().set_chksum("serverlistport1", "1");
    // With the data marked as missing, the choice is met by a message, yet the caption moves to
    // the second server.
    online().startup.all_data_recived = false;
    play({"tap play", "tap mode", "tap mode_1", R"(expect "سرور 1")", "tap server", "tap server_1",
          R"(expect "داده های ضروری دریافت شوند")", "tap message/ok", R"(expect "سرور 2")"});
    online().startup.all_data_recived = true;
    // This choice follows the last one within three seconds, so it is turned away and the caption
    // stays. The same tap goes through after the wait.
    play({"tap server", "tap server_0", R"(expect "3 ثانیه صبر کنید")", "tap message/ok",
          R"(expect "سرور 2")", "wait 3", "tap server", "tap server_0", R"(expect "سرور 1")"});
}

TEST_F(main_menu, the_microphone_is_on_only_while_its_switch_shows) {
    store().set_chksum("quest", 0);
    // No microphone has been provided yet, so the switch asks for permission instead of recording.
    play({"tap play", "tap mode", "tap mode_3", "tap mic", "expect panel_premission", "audit"});
    // From here on the app has a microphone. Granting access closes the panel but does not start
    // the recording; that takes another tap on the switch.
    in().provide<microphone>(mic);
    play({"tap access_mic", "expect-no panel_premission"});
    EXPECT_FALSE(mic.recording());
    play({"tap mic"});
    EXPECT_TRUE(mic.recording());
    play({"tap mic"});
    EXPECT_FALSE(mic.recording());
    // Leaving the page while the switch is on has to stop the recording as well.
    play({"tap mic", "tap open_home"});
    EXPECT_FALSE(mic.recording());

    // The lock is stored with the microphone at hand, so the message and the silence come from the
    // lock alone.
    store().set_chksum("voice_lock", 1);
    play({"tap play", "tap mic", R"(expect "چت صوتی فعلا در دسترس نیست")"});
    EXPECT_FALSE(mic.recording());
}

// The toggle only stores the choice; the video goes with the next start of the menu.
TEST_F(main_menu, safe_mode_keeps_the_video_off_from_the_next_start) {
    EXPECT_TRUE(in().find<video_player>()->playing());
    play({"tap open_settings", "tap safe_mode"});
    EXPECT_EQ(store().GetInt("safe_mode_active", 0), 1);
    EXPECT_TRUE(in().find<video_player>()->playing());
    play({"scene 1", "wait 1"});
    // The player must still exist; it just does not play.
    EXPECT_FALSE(in().find<video_player>()->playing());
}

// The dot shows what the stored switch said when the menu started.
TEST_F(main_menu, the_invitations_carry_a_dot_while_inviting_is_rewarded) {
    // Any value but 0 counts as on, which is why 3 is tried as well. Each round starts the menu
    // again to have the value read.
    for (const int reward : {1, 0, 3}) {
        store().set_chksum("player_reward", reward);
        play({"scene 1", "wait 1"});
        // Looked up after the start in each round, because the menu and its buttons are made anew.
        const auto* shortcut = static_cast<menu_button*>(game.app().canvas().find("open_invitations"));
        ASSERT_NE(shortcut, nullptr);
        EXPECT_EQ(shortcut->dotted(), reward != 0) << reward;
        // Stores the opposite, 0 for 1 or 3 and 1 for 0, to show that a running menu does not
        // follow it.
        store().set_chksum("player_reward", reward == 0);
        play({"wait 0.1"});
        EXPECT_EQ(shortcut->dotted(), reward != 0) << reward;
    }
}

TEST_F(main_menu, an_old_app_is_told_to_update) {
    // The version is changed after the menu has started, so the requirements are asked for again
    // by hand.
    in().service<device_info>().app_version = "0.1";
    online().startup.get_all_req();
    play({"wait-for first_store", "audit"});
}

TEST_F(main_menu, a_ban_covers_the_menu_until_the_record_lifts_it) {
    store().set_chksum("ban", 1);
    online().data_mngr.pl.ban_reason = "تقلب در نبرد";
    // Called directly, as if a record with the ban had just come in; the flag and the reason must
    // be in place before.
    online().data_mngr.on_record();
    play({R"(wait-for "تقلب در نبرد" 1)", "expect-no play", "audit"});
    // Fetches the server's own record. The ban was set on this device alone, so that record
    // carries none and the panel goes.
    online().data_mngr.refresh();
    play({"wait-gone panel_ban"});
}

TEST_F(main_menu, support_copies_only_the_code_and_one_tap_wipes) {
    store().set_chksum("user_email", "sara@example.com");
    play({"tap open_support", "tap copy_support_code", "expect support/txt_user_email",
          R"(expect "sara@example.com")", "expect-no copy_user_name", "expect-no copy_email",
          "expect-no copy_phone", "expect open_messenger_group"});
    // The code that support gets is the device id, not a contact of the player.
    EXPECT_EQ(in().service<clipboard>().text(), in().service<device_info>().device_id);
    // The key must be there beforehand, or its absence after the wipe would prove nothing. It is
    // not the user_email written above.
    EXPECT_TRUE(store().HasKey("email"));
    play({"tap delete_all_data_save", "expect-no message/confirm", "wait 2"});
    EXPECT_FALSE(store().HasKey("email"));
}

// Only signing up, turning a guest into an account and attaching to an old account hold the others back.
TEST_F(main_menu, entering_and_adding_a_contact_neither_wait_for_nor_end_an_account_request) {
    login_mngr& login = *in().find<login_mngr>();
    login.enter_account({.email = "nobody@example.org"});
    EXPECT_FALSE(login.busy());
    login.create_new_acount({.phone = "09123456789"}, "سارا");
    // The steps below are meant to happen during a running request, so the test cannot go on
    // without one.
    ASSERT_TRUE(login.busy());
    bool answered = false;
    // Only the fact of an answer counts, so its value is ignored. The flag is captured by
    // reference, and the wait below lets the answer come while it still exists.
    login.add_contact(contact_kind::phone, "09120000000", [&answered](bool) { answered = true; });
    EXPECT_FALSE(answered);
    // Entering during the request must neither cancel it nor keep the contact's answer from
    // coming; after the wait both have ended.
    login.enter_account({.phone = "09120000000"});
    play({"wait 3"});
    EXPECT_TRUE(answered);
    EXPECT_FALSE(login.busy());
}

} // namespace
} // namespace vx
