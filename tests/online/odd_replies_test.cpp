// The web clients against a back end that answers wrongly, late or not at all.
#include <ranges>

#include "engine/data/data_node.h"
#include "online/outside_links.h"
#include "support/online_player.h"

namespace vx {
namespace {

using testing::HasSubstr;

// A signed-in player whose web requests are answered from the replies map. A test sets or erases
// an entry and then lets time pass; a request goes out and its answer comes in only as the
// player's clock moves on, so checks usually follow a pass.
struct odd_replies : testing::Test {
    odd_replies() {
        player.online().session.sign_in(sign_in_kind::existing_account, "me", "Sara", "token");
        player.devices.http.answer = [this](const http_request& request) {
            // The first mark in the map's sorted order that occurs in the address or the body
            // wins. Marks therefore carry their delimiters: "=changename&" doesn't match a request
            // for changename_new.
            for (const auto& [mark, body] : replies)
                if ((request.url + request.body).find(mark) != std::string::npos)
                    return http_reply{.status = 200, .body = body};
            // Erasing an entry is how a test makes a request fail: whatever no mark matches gets a
            // 404, except a HEAD request, which gets a 200.
            return http_reply{.status = request.method == http_method::head ? 200 : 404,
                              .error = "not found"};
        };
    }

    // Counts from the start of the test, failed requests included, so a test that wants only the
    // later ones compares with an earlier count.
    int sent(const std::string& mark) const {
        return int(std::ranges::count_if(player.devices.http.sent, [&](const http_request& request) {
            return (request.url + request.body).find(mark) != std::string::npos;
        }));
    }

    const catalogue content;
    online_player player{content, {.id = "scripted", .web = "https://game.example"}};
    // Bound once, to the services that the player starts with. Tests that restart the player ask
    // player.online() again instead of using this.
    online_services& online = player.online();
    // By a text that the request holds.
    std::map<std::string, std::string> replies{
        {"=chkuser", "load_data"},
        {"=getdatapl", R"({"username":"me","xp":500000,"missile_count_ghader":7})"}};
};

TEST_F(odd_replies, only_this_accounts_record_is_taken_and_the_sequence_waits_for_it) {
    player.store().set_chksum("xp", 900);
    const std::string own = replies["=getdatapl"];
    // An error object, another account's record, a list and a page that is no JSON: each must
    // leave the stored 900 alone and the sequence running.
    for (const char* wrong :
         {R"({"error":"database down"})", R"({"username":"other","xp":1})", "[]", "<html>"}) {
        replies["=getdatapl"] = wrong;
        player.start_menu();
        EXPECT_EQ(player.stored("xp"), 900) << wrong;
        EXPECT_TRUE(online.startup.running() && !online.startup.all_data_recived);
    }
    replies["=getdatapl"] = own;
    // The sequence isn't started again here. It is still asking, and takes the right record on a
    // later pass.
    player.pass(8s);
    EXPECT_EQ(player.stored("xp"), 500000);
    EXPECT_TRUE(online.startup.all_data_recived && !online.startup.running());
}

TEST_F(odd_replies, the_check_sends_the_faction_that_it_took_from_the_coordinator_last) {
    const auto faction_sent = [&](const std::string& stuff) {
        // Goes from the newest request back, so it reports what was sent last and not what was
        // sent first.
        for (const auto& request : std::views::reverse(player.devices.http.sent))
            if (request.url.find("=" + stuff + "&") != std::string::npos) {
                // The 12 is the length of "&nm_country=", so at points to the first character of
                // the value. If no further & follows, substr stops at the end of the address.
                const auto at = request.url.find("&nm_country=") + 12;
                return request.url.substr(at, request.url.find('&', at) - at);
            }
        return std::string("none");
    };
    // Three different numbers tell the sources apart: 3 in the store, 5 and later 6 from the
    // coordinator, and 0 in the component's own copy before it has taken any.
    int coordinator = 5;
    online.data_mngr.coordinator_faction = [&] { return coordinator; };
    player.store().set_chksum("nm_country", 3);
    // The start-up sequence starts the check itself, with the copy that the component holds.
    player.start_menu();
    player.pass(8s);
    // The check goes out with the copy as it was, neither the stored 3 nor the coordinator's 5.
    EXPECT_EQ(faction_sent("chkuser"), "0");
    online.data_mngr.refresh();
    player.pass();
    EXPECT_EQ(faction_sent("chkuser"), "5");
    coordinator = 6;
    // Any answer will do, so that the link is not repeated.
    replies["=link&"] = "other";
    online.data_mngr.link_account();
    player.pass();
    // The link sends the copy that the last refresh took; it doesn't ask the coordinator, who says
    // 6 by now.
    EXPECT_EQ(faction_sent("link"), "5");
}

TEST_F(odd_replies, the_code_button_opens_again_after_each_answer_until_the_count_is_fetched) {
    invite_mngr& invites = online.invitations;
    ASSERT_TRUE(invites.can_enter_code());
    invites.SendInviteCode("ABC");
    EXPECT_FALSE(invites.can_enter_code()) << "while it is sent";
    player.pass();
    EXPECT_TRUE(invites.can_enter_code()) << "after an error";

    replies["=set_invite_code"] = R"({"status":"success","message":"ok"})";
    player.pass(6s);
    invites.SendInviteCode("ABC");
    player.pass();
    // An accepted code is remembered on the device, but the button stays open until the count has
    // been fetched.
    EXPECT_EQ(player.stored("reward_sabt_code"), 1);
    EXPECT_TRUE(invites.can_enter_code()) << "after an accepted code";

    replies["=check_player"] = R"({"status":"success","mycode":"X1","nm_invite_complete":0})";
    invites.chk_invite_avaible();
    player.pass();
    EXPECT_FALSE(invites.can_enter_code()) << "the fetched count shows the code's reward";
    player.pass(6s);
    invites.SendInviteCode("ABC");
    player.pass();
    EXPECT_TRUE(invites.can_enter_code());
    // Taking the reward closes the button at once, without a request having to be answered first.
    invites.get_reward(invite_rewards[0]);
    EXPECT_FALSE(invites.can_enter_code()) << "its faction is taken";
}

// The back end no longer knows the account: without a way back to the sign-in screens, the start-up
// sequence would ask for its record for ever.
TEST_F(odd_replies, an_account_that_the_back_end_does_not_know_is_signed_out) {
    int signed_out = 0;
    online.session.on_signed_out.subscribe(player.listener, [&] { ++signed_out; });
    player.store().set_chksum("singup", 1);
    // The word must match exactly: with a blank behind it, it is just another unknown answer and
    // the account stays signed in.
    for (const char* other : {"unknown_account ", "banned"}) {
        replies["=chkuser"] = other;
        online.data_mngr.refresh();
        player.pass();
    }
    EXPECT_EQ(signed_out, 0);
    EXPECT_EQ(player.stored("singup"), 1);
    replies["=chkuser"] = "unknown_account";
    online.data_mngr.refresh();
    player.pass();
    EXPECT_EQ(signed_out, 1);
    // Signing out also takes back the stored mark of being signed up, not only the session.
    EXPECT_EQ(player.stored("singup"), 0);
}

TEST_F(odd_replies, a_guest_link_is_retried_until_answered_and_only_load_data_ends_the_guest) {
    player.store().set_chksum("quest", 1);
    online.data_mngr.link_account();
    // The link finds no reply and gets a 404 each time. Three or more requests in three and a half
    // seconds show that it is repeated about once a second.
    player.pass(3500ms);
    EXPECT_GE(sent("=link&"), 3);
    EXPECT_EQ(player.message, "در حال بروزرسانی اطلاعت کاربری...");
    EXPECT_EQ(player.stored("quest"), 1);

    // The count is taken before the link succeeds, so that the check which follows the link can be
    // told from earlier ones.
    const int checks = sent("=chkuser");
    replies["=link&"] = "load_data";
    player.pass(3s);
    EXPECT_EQ(player.message, "بروزرسانی اطلاعات کاربری تکمیل شد");
    EXPECT_EQ(player.stored("quest"), 0);
    EXPECT_EQ(sent("=chkuser"), checks + 1);
    EXPECT_TRUE(online.data_mngr.user_data_recive);

    // Any other word is an answer too: no retry, and the guest stays a guest.
    player.store().set_chksum("quest", 1);
    replies["=link&"] = "load_data ";
    const int links = sent("=link&");
    online.data_mngr.link_account();
    player.pass(3s);
    EXPECT_EQ(sent("=link&"), links + 1);
    EXPECT_EQ(player.stored("quest"), 1);
}

TEST_F(odd_replies, the_records_read_from_text_take_what_they_find_and_refuse_what_is_no_object) {
    const get_data_result record =
        online.data_mngr.CreateFromJSON(R"({"username":"me","xp":12,"wincount":3})");
    EXPECT_EQ(record.username, "me");
    EXPECT_EQ(record.xp, 12);
    // A field that the text doesn't hold keeps its zero.
    EXPECT_EQ(record.loosecount, 0);
    const strct_all_data_score_board board = score_board_service::CreatedatascoreboardFromJSON(
        R"({"scoreboard_data":[{"displayname":"a","xp":9,"wincount":1,"loosecount":2},{"displayname":"b"}]})");
    ASSERT_EQ(board.scoreboard_data.size(), 2u);
    EXPECT_EQ(board.scoreboard_data[0].loosecount, 2);
    EXPECT_EQ(board.scoreboard_data[1].displayname, "b");
    // The first is sound JSON but a list. It is refused like the two that can't be read at all,
    // and by both readers with the same exception.
    for (const char* bad : {"[]", "<html>", ""}) {
        EXPECT_THROW(online.data_mngr.CreateFromJSON(bad), std::invalid_argument) << bad;
        EXPECT_THROW(score_board_service::CreatedatascoreboardFromJSON(bad), std::invalid_argument) << bad;
    }
}

TEST_F(odd_replies, an_older_rename_under_way_holds_back_a_new_one) {
    std::vector<std::string> told;
    const trackable listener;
    online.names.on_panel_message.subscribe(listener, [&](const std::string& text) { told.push_back(text); });
    replies["=changename&"] = "cantupdate";
    // Two calls, the older request and then the newer one, with no time between them, so the
    // second meets the first still unanswered.
    online.names.changename("a");
    online.names.change_name("b");
    player.pass(1s);
    EXPECT_EQ(sent("=changename_new"), 0);
    // The refusal comes first because it is given on the spot, while the older rename still waits
    // for its answer.
    EXPECT_EQ(told,
              (std::vector<std::string>{"هنوز پاسخ درخواست قبلی کامل نشده", "خطا! لطفاً بعداً تلاش کنید."}));
}

TEST_F(odd_replies, a_settings_file_is_asked_for_once_at_a_time_and_again_only_a_second_after_a_failure) {
    shared_downloads& downloads = online.downloads;
    // Two slots, because a slot that is restarted drops what it was running; with one, the second
    // caller would replace the first and prove nothing about sharing.
    routine_slot first, second;
    replies["sv_var_s9"] = "<html>";
    first.restart(downloads.load_setting_file());
    second.restart(downloads.load_setting_file());
    player.pass(0.5s);
    EXPECT_EQ(sent("sv_var_s9"), 1);
    second.restart(downloads.load_setting_file());
    // About 0.7 seconds after the start, so less than a second after the failure: the call ends
    // without a request.
    player.pass(0.2s);
    EXPECT_EQ(sent("sv_var_s9"), 1) << "still within the second after the failure";
    player.pass(1s);
    second.restart(downloads.load_setting_file());
    // Now 1.7 seconds and more after the start. The pause is over and the file is asked for once
    // more.
    player.pass(0.2s);
    EXPECT_EQ(sent("sv_var_s9"), 2);
}

TEST_F(odd_replies, settings_values_are_stored_number_or_text_and_a_bad_reply_changes_nothing) {
    shared_downloads& downloads = online.downloads;
    routine_slot fetch;
    // A known value to show that neither reply writes: one is no JSON, the other a list of bare
    // values where an object should be.
    player.store().set_chksum("sv_time_game", 900);
    for (const char* bad : {"<html>", R"(["sv_time_game", 5])"}) {
        replies["=getdatasv"] = bad;
        fetch.restart(downloads.get_data_sv());
        player.pass();
    }
    EXPECT_EQ(player.stored("sv_time_game"), 900);
    // A failed fetch of the settings is not told to the player.
    EXPECT_TRUE(player.message.empty());

    // The back end may wrap its object in a list.
    replies["=getdatasv"] = R"([{"uid":"7","sv_time_game":"1200","sv_speed":1.5,"motd":"salam [ok]"}])";
    fetch.restart(downloads.get_data_sv());
    player.pass();
    // The digits came as text and are stored as a whole number, while 1.5 stays a float. The words
    // are stored as text without their square brackets, because fixJson drops these from the whole
    // reply before it is parsed. The uid is left out.
    EXPECT_EQ(player.stored("sv_time_game"), 1200);
    EXPECT_EQ(player.store().GetFloat("sv_speed", 0), 1.5f);
    EXPECT_EQ(player.store().GetString("motd", ""), "salam ok");
    EXPECT_FALSE(player.store().HasKey("uid"));
}

TEST(settings_values, read_ints_only_when_whole) {
    const json_value node =
        *json_value::parse(R"({"a":12,"b":"34","c":"x","d":2.5,"e":" 7 ","f":1e12,"g":null,"h":-3})");
    // Blanks around the digits are allowed. A fraction is not cut down to 2 but read as 0, as are
    // a number too large for an int, a null, a word and a name that isn't there.
    for (const auto& [name, value] : std::vector<std::pair<std::string, int>>{
             {"a", 12}, {"b", 34}, {"c", 0}, {"d", 0}, {"e", 7}, {"f", 0}, {"g", 0}, {"h", -3}, {"z", 0}})
        EXPECT_EQ(shared_downloads::get_int_from_string_key(name, node), value) << name;
    // Drops every square bracket and not only the outer pair, so the inner list loses its own as
    // well.
    EXPECT_EQ(shared_downloads::fixJson(R"([{"a":[1,2]}])"), R"({"a":1,2})");
}

TEST_F(odd_replies, the_older_rename_takes_only_updated) {
    replies.erase("=chkuser");
    std::vector<std::string> said;
    online.names.on_panel_message.subscribe(player.listener,
                                            [&](const std::string& text) { said.push_back(text); });
    // Both words leave the name alone, but they are told apart: the first has a text of its own,
    // the second is quoted back as unknown.
    for (const char* word : {"cantupdate", "bad_word"}) {
        replies["=changename&"] = word;
        online.names.changename("Babak");
        player.pass();
    }
    // Without an entry the request fails, which is the third way not to be renamed and has the
    // third text.
    replies.erase("=changename&");
    online.names.changename("Babak");
    player.pass();
    EXPECT_EQ(player.store().GetString("name", ""), "Sara");

    replies["=changename&"] = "updated";
    online.names.changename("Babak");
    player.pass();
    EXPECT_EQ(player.store().GetString("name", ""), "Babak");
    // Only the rename that was accepted is followed by a check of the account.
    EXPECT_EQ(sent("=chkuser"), 1);
    EXPECT_THAT(said, testing::ElementsAre("خطا! لطفاً بعداً تلاش کنید.", "پاسخ ناشناخته از سرور: bad_word",
                                           "خطا در دسترسی به اینترنت یا سرور.", "درخواست تغییر نام کامل شد"));
}

// Each pass of the start-up requests asks for the update again, as it asks for the record.
TEST_F(odd_replies, every_pass_while_the_record_is_awaited_asks_for_the_update_again) {
    // An unreadable record keeps the sequence going for the whole ten seconds, pass after pass.
    replies["=getdatapl"] = "<html>";
    replies["=uptavaible"] = "not a version";
    player.start_menu();
    player.pass(10s);
    ASSERT_TRUE(online.startup.running());
    EXPECT_GT(sent("=uptavaible"), 1);
    // Equal counts show one update request for each check, whatever the answer to it was.
    EXPECT_EQ(sent("=uptavaible"), sent("=chkuser"));
}

// Only an answer ends the menu's update checks; a check that failed is asked again.
TEST_F(odd_replies, the_update_is_checked_until_an_answer_comes) {
    // Two calls in a row: the second shows whether the first one settled the matter.
    const auto check_twice = [&] {
        for (int time = 0; time < 2; ++time) {
            online.support.chkupdateavaible();
            player.pass();
        }
    };
    check_twice();
    EXPECT_EQ(sent("=uptavaible"), 2);
    EXPECT_FALSE(online.support.update_checked);
    EXPECT_THAT(player.warnings, HasSubstr("Update check failed: "));

    replies["=uptavaible"] = "not a version";
    check_twice();
    // Two failures and one answer. Even an answer that is no version ends the checks, so the
    // fourth call sends nothing.
    EXPECT_EQ(sent("=uptavaible"), 3);
    EXPECT_TRUE(online.support.update_checked);
    EXPECT_THAT(player.log, HasSubstr("update check: https://game.example/vantorix.php?stuff=uptavaible"));
}

TEST_F(odd_replies, bad_settings_and_lists_are_not_stored) {
    // The version by itself would do, but the game time is a word. The file is refused as a whole,
    // so the version isn't stored either.
    replies["sv_var"] = R"({"sv_version_setting":12,"sv_time_game":"long"})";
    replies["=getdatabot"] = R"({"error":"no"})";
    replies["=multisv"] = "[]";
    player.start_menu();
    EXPECT_FALSE(player.store().HasKey("sv_version_setting_new7") || player.store().HasKey("players_ai"));
    EXPECT_FALSE(online.downloads.sv_adress_geted);
    // The refused download leaves a list to play with: the computer players never drop below three
    // here.
    EXPECT_GE(online.downloads.list_ai_players.size(), 3u);

    replies["sv_var"] = R"({"sv_version_setting":12,"sv_time_game":900})";
    player.start_menu();
    EXPECT_EQ(player.stored("sv_version_setting_new7"), 12);
    EXPECT_EQ(player.stored("sv_time_game"), 900);
    // The file didn't name this value. Accepting the file also fills in 10000 for it.
    EXPECT_EQ(player.stored("sv_first_money"), 10000);
}

// The list that an earlier run stored stands in only for a download that failed.
TEST_F(odd_replies, a_stored_computer_player_list_waits_for_a_failed_download) {
    player.store().set_chksum(
        "players_ai",
        R"([{"name":"a","nm_country":1},{"name":"b","nm_country":2},{"name":"c","nm_country":3}])");
    // The list is stored first, so that the restarted game could find it, and the next check shows
    // that it still begins with the built-in players.
    player.restart();
    shared_downloads& downloads = player.online().downloads;
    EXPECT_EQ(downloads.list_ai_players.front().name, built_in_computer_identities().front().name);
    routine_slot fetch;
    // There is no entry for this download, so it gets a 404, and that failure brings the stored
    // list in.
    fetch.restart(downloads.get_data_bot());
    player.pass();
    ASSERT_EQ(downloads.list_ai_players.size(), 3u);
    EXPECT_EQ(downloads.list_ai_players.front().name, "a");
}

// An unreadable reply changes nothing and, for the server list, says nothing; the error object is logged.
TEST_F(odd_replies, unreadable_downloads_are_logged_as_their_kind) {
    routine_slot fetch;
    replies["sv_var"] = "<html>";
    fetch.restart(online.downloads.load_setting_file());
    player.pass();
    EXPECT_THAT(player.log, HasSubstr("Invalid JSON format"));
    EXPECT_FALSE(player.store().HasKey("sv_version_setting_new7"));

    // An empty second text means that the log must not speak of the servers at all. A list behind
    // a leading blank is passed over in the same silence, while an empty list and an error object
    // each have their line.
    for (const auto& [reply, line] : std::vector<std::pair<std::string, std::string>>{
             {"[{oops", ""},
             {R"( [{"uid":"a","server_ip":"h","server_port":"1"}])", ""},
             {"<html>", ""},
             {"[]", "cant find server info."},
             {R"({"error":"down"})", "error find sv: down"}}) {
        // The log keeps growing over the test, so each case has to start with an empty one.
        player.log.clear();
        replies["=multisv"] = reply;
        fetch.restart(online.downloads.get_sv_multiaddress_enum());
        player.pass();
        if (line.empty()) {
            EXPECT_THAT(player.log, testing::Not(HasSubstr("find sv"))) << reply;
        } else {
            EXPECT_THAT(player.log, HasSubstr(line)) << reply;
        }
        EXPECT_FALSE(online.downloads.sv_adress_geted);
    }

    // A failed list download falls back to the one that the last good download stored.
    player.store().set_chksum(
        "players_ai",
        R"([{"name":"a","nm_country":1},{"name":"b","nm_country":2},{"name":"c","nm_country":3}])");
    // A reply that is no list counts as a failed download, just like a 404.
    replies["=getdatabot"] = "busy";
    fetch.restart(online.downloads.get_data_bot());
    player.pass();
    ASSERT_EQ(online.downloads.list_ai_players.size(), 3u);
    EXPECT_EQ(online.downloads.list_ai_players[2].name, "c");
}

TEST_F(odd_replies, the_devices_stocks_win_only_while_they_are_its_own_and_newer) {
    // The server's record says 7 and the device 0, so the count afterwards tells whose stock was
    // taken.
    player.store().set_chksum("missile_count_ghader", 0);
    // With false the counts are not the device's own to report: even with the update mark set by
    // hand, the start sends no upload and takes the record's 7.
    online.data_mngr.update_missile(false, "after_game");
    player.store().set_chksum("must_missile_update", 1);
    player.start_menu();
    EXPECT_EQ(sent("uptmissile_new"), 0) << "a tutorial's counts were uploaded";
    EXPECT_EQ(player.stored("missile_count_ghader"), 7);

    player.store().set_chksum("missile_count_ghader", 20);
    // With true the 20 belong to the device. The upload fails for want of a reply, and still the
    // record's 7 must not replace them.
    online.data_mngr.update_missile(true, "open_small");
    player.start_menu();
    EXPECT_EQ(player.stored("missile_count_ghader"), 20) << "a failed upload cost the crate";
    // The start-up sends the pending counts once, under its own reason and not under the one given
    // above.
    EXPECT_EQ(sent("reason=initilizepl"), 1);
    EXPECT_EQ(sent("nz_missile_gcount_v2"), 0);

    // A record that an upload has overtaken is stale, although the flag is down again when it arrives.
    replies["uptmissile_new"] = "load_data\n";
    online.data_mngr.refresh();
    // Just long enough for the refresh to get under way, but not for the whole exchange to finish.
    player.pass(0.05s);
    // From here a check brings no new record, so the only one that can still arrive is the one
    // asked for before the upload.
    replies["=chkuser"] = "no further records";
    online.data_mngr.update_missile(false, "after_game");
    // The mark is taken down by hand, so it can't be what protects the 20; the record has to be
    // recognised as older than the upload.
    player.store().set_chksum("must_missile_update", 0);
    player.pass();
    EXPECT_EQ(player.stored("missile_count_ghader"), 20);
}

// Neither an unreachable season nor an empty one opens the screen or says more than the connecting message.
TEST_F(odd_replies, a_season_that_cannot_be_shown_stays_closed) {
    battlepassapi& pass = online.battle_pass;
    bool opened = false;
    pass.on_open.subscribe(player.listener, [&] { opened = true; });
    // The claimed list is in order in both cases, so it is the season alone that keeps the screen
    // closed.
    replies["get_claimed"] = R"({"status":"success"})";
    for (const char* season : {"<html>", R"({"items":[]})"}) {
        replies["get_all_items"] = season;
        player.message.clear();
        pass.Starter();
        player.pass(2s);
        EXPECT_TRUE(player.message.empty()) << season;
    }
    EXPECT_THAT(player.log, HasSubstr("لیست آیتمها خالی است!"));
    EXPECT_FALSE(opened);
}

TEST_F(odd_replies, a_refused_claim_is_sent_once_and_short_tiers_are_safe) {
    std::string items;
    for (int i = 1; i <= 10; ++i)
        items += R"({"item_key":"s2_)" + std::to_string(100 + i).substr(1) + R"(","xp_required":)" +
                 std::to_string(i * 200000) + "},";
    replies["get_all_items"] = R"({"items":[)" + items + R"({"item_key":"from_a_newer_game"}]})";
    replies["get_claimed"] = R"({"status":"success"})";
    replies["action=claim"] = R"({"status":"error","message":"Not enough XP"})";
    player.start_menu();

    battlepassapi& pass = online.battle_pass;
    // Selected before the lists have come, when there is no item yet to select.
    pass.select_item(0);
    pass.Starter();
    player.pass(10s);
    // The refused claim isn't repeated within the ten seconds, although the item is still
    // unclaimed.
    EXPECT_EQ(sent("action=claim"), 1);
    EXPECT_EQ(player.message, "دریافت این آیتم انجام نشد");
    ASSERT_EQ(pass.all_tires.size(), 2u);
    // The second tier begins with the ninth item, 9 * 200000 = 1800000, so a tier holds eight
    // items and this last one is short.
    EXPECT_EQ(pass.all_tires[1].xp_required, 1800000);
    // With 500000 points the player is halfway from the second item at 400000 to the third at
    // 600000, which gives 0.5. The step after that hasn't begun and gives 0.
    EXPECT_EQ(std::pair(pass.progress_of(0, 2), pass.progress_of(0, 3)), std::pair(0.5f, 0.f));

    pass.select_tire(1);
    // The short tier has no item at index 5 and there is no tier -1; both calls leave the
    // selection on the first item of the second tier.
    pass.select_item(5);
    pass.select_tire(-1);
    EXPECT_EQ(pass.selected()->item_local.item_key, "s2_09");
    // That item lies far above the player's points, so selecting it sends no claim.
    EXPECT_EQ(sent("action=claim"), 1);
}

// A claim that gets no answer, or an empty one, ends there; an unreadable one is followed by the claimed
// list.
TEST_F(odd_replies, a_claim_without_a_readable_reply_says_nothing) {
    // Costs nothing, so points can't be what holds the claim back.
    replies["get_all_items"] = R"({"items":[{"item_key":"s2_01","xp_required":0}]})";
    replies["get_claimed"] = R"({"status":"success"})";
    player.start_menu();
    battlepassapi& pass = online.battle_pass;
    for (const auto& [reply, fetched_again] : {std::pair("<html>", true), {"", false}, {"null", false}}) {
        replies["action=claim"] = reply;
        pass.Starter();
        player.pass(2s);
        // Cleared after the screen has opened, so that only what the claim itself says is checked.
        player.message.clear();
        // Opening the screen fetched the claimed list already; only a count above this one belongs
        // to the claim.
        const int before = sent("get_claimed");
        pass.select_item(0);
        player.pass(2s);
        EXPECT_TRUE(player.message.empty()) << reply;
        EXPECT_EQ(sent("get_claimed") > before, fetched_again) << reply;
    }
    replies.erase("action=claim");
    player.message.clear();
    pass.select_item(0);
    player.pass(2s);
    EXPECT_TRUE(player.message.empty()) << "a failed request says nothing either";
}

TEST_F(odd_replies, news_needs_its_list_and_keeps_only_web_links) {
    replies["_news"] = "{}";
    online.news.chk_msg();
    player.pass();
    // An object without the list doesn't count as received news.
    EXPECT_FALSE(online.news.msg_recived);

    replies["_news"] = R"({"list_news":[{"nm_news":3,"have_link":true,"link_address":"file:///bin/sh"},
                                        {"nm_news":1,"have_link":true,"link_address":"https://example.org"}]})";
    online.news.chk_msg();
    player.pass();
    ASSERT_EQ(online.news.tmp_news.size(), 2u);
    // The item with the web link was sent second but stands first in tmp_news. The other one keeps
    // its place in the list and loses only its link.
    EXPECT_TRUE(online.news.tmp_news[0].have_link);
    EXPECT_FALSE(online.news.tmp_news[1].have_link);
}

TEST_F(odd_replies, a_restore_is_taken_whole_or_not_at_all) {
    const std::string unreadable = "اطلاعات دریافتی نامعتبر است";
    // The reply is a row of names and values with stars between them. In the first the last value
    // is absent, in the second it is no number; the xp of 5 was readable in both and still isn't
    // stored, which shows as -1.
    for (const auto& [reply, xp, text] : {std::tuple("xp*5*wincount", -1, unreadable),
                                          {"xp*5*wincount*many", -1, unreadable},
                                          {"xp*1200*wincount*4", 1200, "اطلاعات دریافت شد"}}) {
        replies["=get_data&"] = reply;
        online.support.getdata();
        player.pass(2s);
        EXPECT_EQ(player.stored("xp"), xp) << reply;
        EXPECT_EQ(player.message, text) << reply;
    }
    replies.erase("=get_data&");
    online.support.getdata();
    player.pass(2s);
    EXPECT_EQ(player.message, "خطا در برقرای اتصال به سرور");
}

TEST_F(odd_replies, account_failures_have_their_texts_and_write_nothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "پاسخ معتبری یافت نشد"},
        {"oops", "خطای پردازش جواب کد 2"},
        {R"({"status":false})", "پاسخ درخواست نا معتبر است"},
        {R"({"status":true,"inserted_username":"without a token"})", "خطای پردازش جواب کد 2"}};
    // The last case reports success but has no token. It is treated like a reply that can't be
    // read, since nobody can be signed in with it.
    for (const auto& [reply, text] : cases) {
        replies["signup"] = reply;
        const SignupRes result =
            player.await(online.accounts.Signup_Guest("guest", "", "", "device", "Omid", 0));
        EXPECT_EQ(std::pair(result.status, result.msg), std::pair(false, std::string(text)));
    }

    // A reply of no record is told apart by which family of request it answers.
    replies["signup"] = "null";
    account_mngr& accounts = online.accounts;
    // Held as functions, because a task stands for one request and these are sent again with other
    // replies further down.
    const std::pair<std::function<task<EmailPhoneRes>()>, const char*> no_record[] = {
        {[&] { return accounts.CheckEmail("a@b.org"); }, "خطای پردازش جواب کد 1"},
        {[&] { return accounts.CheckPhone("09120000000"); }, "خطای پردازش جواب کد 2"},
        {[&] { return accounts.Check_Acount_Before("a@b.org"); }, "خطای پردازش جواب کد 1"},
        {[&] { return accounts.Add_Phone_To_Account("me", "09120000000"); }, "خطای پردازش جواب کد 1"}};
    for (const auto& [request, text] : no_record)
        EXPECT_EQ(player.await(request()).msg, text);
    // None of the failures above has changed who is signed in.
    EXPECT_EQ(online.host.account_id(), "me");

    // A refusal without a reason: a sign-up says the reply is invalid, a contact reads as taken, the rest
    // pass the empty reason on.
    replies["signup"] = R"({"status":false})";
    const EmailPhoneRes taken = player.await(accounts.CheckPhone("09120000000"));
    // The reply says false, yet the result has status true: the check did take place, and its
    // finding is that the contact is in use.
    EXPECT_EQ(std::tuple(taken.status, taken.exists, taken.msg), std::tuple(true, true, ""));
    // The first two entries are the contact checks, which read a refusal differently, so they are
    // left out here and below.
    for (const auto& [request, text] : no_record | std::views::drop(2)) {
        const EmailPhoneRes refused = player.await(request());
        EXPECT_EQ(std::pair(refused.status, refused.msg), std::pair(false, std::string()));
    }
    // A refusal finds nothing, whatever else the reply holds.
    replies["signup"] = R"({"status":false,"exists":true,"msg":"no"})";
    for (const auto& [request, text] : no_record | std::views::drop(2)) {
        const EmailPhoneRes refused = player.await(request());
        EXPECT_EQ(std::tuple(refused.status, refused.exists, refused.msg), std::tuple(false, false, "no"));
    }
    replies["signup"] = "null";

    // Until the service says otherwise, both are taken.
    const auto both = [&] {
        const BothCheckRes found = player.await(accounts.CheckExists("a@b.org", "09120000000"));
        return std::tuple(found.email_exists, found.phone_exists, found.msg);
    };
    // A contact counts as free only when a reply says so. With no record at all both stay taken,
    // and the same holds for the refusal below.
    EXPECT_EQ(both(), std::tuple(true, true, "خطای پردازش جواب کد 2"));
    replies["signup"] = R"({"status":false,"msg":"busy"})";
    EXPECT_EQ(both(), std::tuple(true, true, "busy"));
    replies["signup"] = R"({"status":true,"email_exists":false,"phone_exists":true})";
    EXPECT_EQ(both(), std::tuple(false, true, ""));
}

TEST_F(odd_replies, a_reservation_started_by_itself_asks_nothing_first_and_then_renames) {
    replies["=buyspecialname"] = "reserved_success";
    replies["=changename_new"] = "updated";
    online.names.BuySpecialNameFunc("Ali");
    player.pass(2s);
    // No question whether the name is free, one reservation, and one rename that the word
    // "reserved_success" sets off without another call.
    EXPECT_EQ(std::tuple(sent("=chkspecialname"), sent("=buyspecialname"), sent("=changename_new&")),
              std::tuple(0, 1, 1));
}

// Only an entry and a sign-up take the account's name; a conversion or an added contact keeps the player's.
TEST_F(odd_replies, only_an_entry_or_a_sign_up_takes_the_name_that_the_account_service_gives) {
    // The same reply goes to each request below, so any difference in what is stored comes from
    // the kind of request.
    replies["signup"] = R"({"status":true,"exists":true,"inserted_username":"me","displayname":"Other",)"
                        R"("token":"t2"})";
    account_mngr& accounts = online.accounts;
    EXPECT_TRUE(player.await(accounts.Add_Phone_To_Account("me", "09120000000")).status);
    EXPECT_TRUE(player.await(accounts.Add_Email_To_Account("a@b.org", "me")).status);
    EXPECT_TRUE(player.await(accounts.GuestToAccount("09120000000", "")).status);
    EXPECT_EQ(player.store().GetString("name", ""), "Sara");
    // The token is taken over even by the requests that leave the name alone.
    EXPECT_EQ(player.store().GetString("login_token", ""), "t2");
    EXPECT_TRUE(player.await(accounts.Get_Username("", "09120000000")).status);
    EXPECT_EQ(player.store().GetString("name", ""), "Other");
}

TEST_F(odd_replies, a_failed_result_turns_red_after_its_wait_and_a_failed_bonus_before_it) {
    replies["=gamestart"] = "start";
    std::optional<report_status> shown;
    online.matches.on_status.subscribe(player.listener,
                                       [&](report_kind, report_status status) { shown = status; });
    online.matches.start_game();
    player.pass();
    online.matches.act_win({});
    // The request has failed by now, but the status still says sending; it turns to failed only
    // between here and a second later.
    player.pass(0.5s);
    EXPECT_EQ(shown, report_status::sending);
    player.pass(1s);
    EXPECT_EQ(shown, report_status::failed);

    // The result is not reported again by the test. It is still being repeated, and the next try
    // finds this answer.
    replies["=game_end_win"] = "updated";
    player.pass(2s);
    EXPECT_EQ(shown, report_status::accepted);
    replies.erase("=game_end_win");
    // Half a second is enough for a bonus to show as failed, where the result above still showed
    // as sending.
    online.matches.addxp(100);
    player.pass(0.5s);
    EXPECT_EQ(shown, report_status::failed);
}

TEST_F(odd_replies, the_sign_in_contact_page_is_the_web_hosts_own) {
    player.store().set_chksum("link_contact", "https://elsewhere.example/help");
    world& in = online.host.world;
    // Takes the page from the web host's address, even though a contact link is stored; open_link
    // below is the one that uses the stored link.
    EXPECT_TRUE(go_to_web(in));
    EXPECT_TRUE(open_link(in, outside_link::contact));
    EXPECT_THAT(player.devices.links.opened,
                testing::ElementsAre("https://game.example/contact.html", "https://elsewhere.example/help"));
}

TEST_F(odd_replies, a_sign_up_sends_the_six_inputs_it_is_given) {
    replies["signup"] = R"({"status":false})";
    player.await(online.accounts.Signup("phone", "a@b.org", "09120000000", "device-7", "Omid", 4));
    player.await(online.accounts.Get_Username("a@b.org", ""));
    const auto& sent = player.devices.http.sent;
    ASSERT_GE(sent.size(), 2u);
    // Compared as one text, so the order of the fields counts too. The phone model isn't among the
    // inputs but comes from the device.
    EXPECT_EQ(sent[sent.size() - 2].body,
              R"({"action":"signup","type":"phone","email":"a@b.org","phone":"09120000000",)"
              R"("system":"device-7","displayname":"Omid","nm_country":4,"phone_model":")" +
                  player.online().host.device.model + R"("})");
    // The same form with the fields it has no use for left empty or zero; even the phone model
    // isn't sent here.
    EXPECT_EQ(sent.back().body, R"({"action":"get_username","type":"","email":"a@b.org","phone":"",)"
                                R"("system":"","displayname":"","nm_country":0,"phone_model":""})");
}

// Only the phone code's check and the e-mail code's send keep a debug trace.
TEST_F(odd_replies, the_code_clients_log_as_their_kind) {
    one_time_codes& codes = online.codes;
    // Runs one request against one reply and gives back only what that request logged. The log is
    // cleared first, since it keeps the lines of the earlier ones.
    const auto log_of = [&](std::function<task<otpResponse>()> request, const char* reply) {
        // Without a reply, a 404.
        if (reply)
            replies["otp.php"] = reply;
        else
            replies.erase("otp.php");
        player.log.clear();
        player.await(request());
        return player.log;
    };
    const auto send_phone = [&] { return codes.SendOtpAsync("09120000000"); };
    const auto send_email = [&] { return codes.SendOTPRequest("a@b.org"); };
    const auto verify_phone = [&] { return codes.verify(contact_kind::phone, "09120000000", "1234"); };
    const auto verify_email = [&] { return codes.verify(contact_kind::email, "a@b.org", "1234"); };
    EXPECT_THAT(log_of(send_email, R"({"status":true,"msg":"sent"})"), HasSubstr("OTP Send:sent"));
    EXPECT_THAT(log_of(send_email, R"({"status":false,"msg":"later"})"), HasSubstr("OTP Send error: later"));
    EXPECT_THAT(log_of(send_email, ""), HasSubstr("Empty response"));
    EXPECT_THAT(log_of(verify_phone, "null"), HasSubstr("Invalid JSON structure"));
    EXPECT_THAT(log_of(verify_phone, "<html>"), HasSubstr("Raw Response: <html>"));
    EXPECT_THAT(log_of(verify_phone, R"({"status":false,"msg":"wrong"})"), HasSubstr("API error: wrong"));
    using request = std::function<task<otpResponse>()>;
    // The same refusal that the two others log leaves no trace here.
    for (const request& quiet : {request(send_phone), request(verify_email)})
        EXPECT_THAT(log_of(quiet, R"({"status":false,"msg":"wrong"})"), testing::Not(HasSubstr("wrong")));
    EXPECT_THAT(log_of(verify_phone, nullptr), HasSubstr("HTTP Error: not found"));
}

// The back end's error status and its refusal have their texts; an unreadable answer or a lost connection
// none.
TEST_F(odd_replies, a_mailed_code_that_cannot_go_says_why) {
    // The case without a reply must stay first: it relies on send_email having no entry yet, and
    // the later cases add one.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "خطا در برقرای اتصال به سرور"},
        {R"({"status":false})", "متاسفانه فعلا امکان ارسال کد وجود ندارد. کمی بعد دوباره امتحان کنید یا از "
                                "طریق گزینه های پشتیبانی مشکل را پیگیری کنید"},
        {"<html>", "در حال اتصال به سرور"}};
    for (const auto& [reply, text] : cases) {
        if (reply)
            replies["send_email"] = reply;
        online.quick_login.getdcode("Omid", "omid@localhost");
        player.pass(2s);
        EXPECT_EQ(player.message, text);
        // Whatever went wrong, the player can ask for another code.
        EXPECT_TRUE(online.quick_login.can_send_code());
    }
    online.quick_login.getdcode("Omid", "omid.example.org");
    EXPECT_EQ(player.message, "یک ایمیل معتبر برای دریافت کد وارد کنید");
    // Three cases, three requests: the address without an @ was turned down before anything was
    // sent.
    EXPECT_EQ(sent("send_email"), 3);
}

TEST_F(odd_replies, four_wrong_codes_lock_the_short_login_for_a_minute) {
    replies["send_email"] = R"({"status":true})";
    online.quick_login.getdcode("Omid", "omid@example.org");
    player.pass();
    // A request that fails is not a wrong code.
    online.quick_login.chk_code("1234");
    // This one gets a 404. It counts as a request sent, but not towards the lock.
    player.pass();
    replies["verify_email"] = R"({"status":false})";
    for (int i = 0; i < 6; ++i) {
        online.quick_login.chk_code("1234");
        player.pass();
    }
    // One failed request and four wrong codes make five. The last two of the six tries were held
    // back on the device.
    EXPECT_EQ(sent("verify_email"), 5);
    player.pass(60s);
    // A minute later the lock has run out, and the request goes out at once without any further
    // wait.
    online.quick_login.chk_code("1234");
    EXPECT_EQ(sent("verify_email"), 6);
    EXPECT_EQ(player.store().GetString("name", ""), "Sara");
}

TEST_F(odd_replies, the_provider_is_polled_without_our_token_and_its_word_is_checked) {
    std::pair<bool, std::string> result;
    const auto sign_in = [&] {
        player.online().provider.OnSignIn(player.listener, [&](bool ok, const std::string& text) {
            result = {ok, text};
        });
        player.pass(3s);
    };
    // No provider has been set up yet, so the sign-in fails with the text for a service that can't
    // be reached.
    sign_in();
    EXPECT_THAT(result, testing::Pair(false, HasSubstr("مشکل در اتصال به سرویس ورود:")));

    player.address.provider = {"vantorix", "https://id.example/device", "https://id.example/poll"};
    // The provider's address is taken up at the start, so the changed one needs a restart.
    player.restart();
    replies["/device"] =
        R"({"device_code":"d","user_code":"U","verification_uri":"https://id.example/go","interval":1})";
    replies["/poll"] = R"({"error":"access_denied"})";
    sign_in();
    EXPECT_THAT(result, testing::Pair(false, "اتصال به حساب سرویس ورود لغو شد..."));

    // Pending means that the player hasn't approved yet, so the polling goes on. The answer is
    // swapped while it runs, and the next poll finds the approval.
    replies["/poll"] = R"({"error":"authorization_pending"})";
    sign_in();
    replies["/poll"] = R"({"id_token":"signed","refresh_token":"r1"})";
    // Matches by the body: the provider's token is handed on to be checked, and the address and
    // the proof come from that answer, not from the provider directly.
    replies[R"("token":"signed")"] = R"({"status":true,"email":"sara@example.org","proof":"p"})";
    player.pass(3s);
    EXPECT_THAT(result, testing::Pair(true, "sara@example.org"));
    // The proof is found although the address is written with a capital letter here.
    EXPECT_EQ(player.online().session.proof_of(contact_kind::email, "Sara@example.org"), "p");

    // The silent sign-in renews that approval, and answers the same caller; signing out ends it.
    provider_singin& provider = player.online().provider;
    // Emptied, so that the result below can't be the one left from the sign-in.
    result = {};
    replies["grant_type=refresh_token"] = R"({"id_token":"signed"})";
    provider.OnSignInSilently();
    player.pass(2s);
    EXPECT_THAT(result, testing::Pair(true, "sara@example.org"));
    EXPECT_EQ(sent("refresh_token=r1"), 1);
    provider.OnSignOut();
    provider.OnSignInSilently();
    player.pass(2s);
    EXPECT_THAT(result, testing::Pair(false, HasSubstr("مشکل در اتصال به سرویس ورود:")));
    // Still one: after signing out there is nothing left to renew, so no request goes out and the
    // caller is told of the failure.
    EXPECT_EQ(sent("refresh_token=r1"), 1);

    // The games variant asks for more; a disconnect drops it unanswered.
    result = {};
    provider.OnGamesSignIn();
    player.pass();
    EXPECT_EQ(sent("games"), 1);
    provider.OnDisconnect();
    player.pass(3s);
    // The approval would have come with the next poll, but the disconnect ended the wait and the
    // caller hears nothing.
    EXPECT_EQ(result, (std::pair<bool, std::string>{}));
    EXPECT_EQ(player.devices.links.opened.back(), "https://id.example/go");
    // Checks both directions at once: each request to the game's own host carries the token, and
    // no request to another host does.
    for (const http_request& request : player.devices.http.sent)
        EXPECT_EQ(testing::PrintToString(request.headers).find("Login-Token") != std::string::npos,
                  request.url.starts_with("https://game.example"));
}

TEST_F(odd_replies, a_server_that_claims_anothers_id_does_not_get_its_token) {
    player.address.web = "https://impostor.example";
    player.restart();
    // The id is still the same and only the address differs, which is enough to withhold the
    // token.
    EXPECT_EQ(player.online().host.login_token(), "");
    player.address.web = "https://game.example";
    player.restart();
    // It was withheld and not deleted: under the first address the stored token is there again.
    EXPECT_EQ(player.online().host.login_token(), "token");
}

TEST(supply_rows, show_the_last_opening_crate_and_skip_an_unreadable_one) {
    using enum supply_row::kind;
    const date_time now = *parse_date_time("2026-03-21 12:00:00");
    const auto row = [](supply_row::kind state, int nm_box, seconds left = 0s) {
        return testing::FieldsAre(state, nm_box, 0, left);
    };
    get_data_result record;
    // Crates are numbered from 1 by their place. The first has a time that can't be read and the
    // third is empty, so neither gets a row; the closed ones, 2 and 4, are ready because nothing
    // is opening.
    record.crates = {
        {{crate_status::opening, 0, "soon"}, {crate_status::closed}, {}, {crate_status::closed}}};
    EXPECT_THAT(supply_rows(record, now),
                testing::ElementsAre(row(ready_to_start, 2), row(ready_to_start, 4)));
    record.crates[0].opentime = "2026-03-21 11:00:00";
    record.crates[2] = {crate_status::opening, 0, "2026-03-21 12:01:30"};
    // The first crate can be read now, but the third is opening too and the later one takes the
    // row, with 12:01:30 - 12:00:00 = 90 seconds left. While it opens, the closed ones have to
    // wait.
    EXPECT_THAT(supply_rows(record, now),
                testing::ElementsAre(row(opening, 3, 90s), row(waiting, 2), row(waiting, 4)));
}

TEST(rank_table, finds_the_rank_and_the_way_to_the_next) {
    const rank_table table(data_node::parse(R"(ranks = [{name="a", xp=0, badge="bar", marks=1},
        {name="b", xp=100, badge="bar", marks=2}, {name="c", xp=500, badge="bar", marks=3}])",
                                            "ranks.toml"));
    // Progress is the part of the way from this rank to the next: 99 of 100 gives 0.99, and
    // exactly 100 starts the next rank at 0. Below the first rank there is no name, and at the
    // last one the way counts as complete.
    for (const auto& [xp, name, progress] :
         {std::tuple(-5, "", 0.f), {99, "a", 0.99f}, {100, "b", 0.f}, {600, "c", 1.f}}) {
        EXPECT_EQ(table.get_xpname(xp), name);
        EXPECT_FLOAT_EQ(table.progress(xp), progress);
    }
    EXPECT_EQ(table.get_lvlxp("no such rank"), 0);
}

TEST_F(odd_replies, a_refused_member_reply_is_kept_as_it_came_and_a_good_one_sorted) {
    ClanManager& clans = online.clans;
    int shown = 0;
    const trackable listener;
    clans.on_members.subscribe(listener, [&] { ++shown; });
    replies["=get_clan_members"] =
        R"({"status":"success","data":{"count":3,"members":[
            {"username":"a","displayname":"A","xp":10,"is_online":0},
            {"username":"b","displayname":"B","xp":5,"is_online":1},
            {"username":"c","displayname":"C","xp":50,"is_online":1,"playcount":9,"lastonline":"x"}]}})";
    clans.GetClanMembers("k1");
    player.pass(1s);
    ASSERT_EQ(shown, 1);
    std::vector<std::string> order;
    for (const ClanMember& member : clans.currentClanMembers.data.members)
        order.push_back(member.username);
    // Those who are online come first and points decide after that: b with 5 stands before a with
    // 10, because a is offline.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(clans.currentClanMembers.data.count, 3);
    EXPECT_EQ(clans.currentClanMembers.data.members[0].playcount, 9);

    // The refusal replaces what is stored, and no rows are rebuilt.
    replies["=get_clan_members"] = R"({"status":"error","message":"no clan","data":{"members":[]}})";
    clans.GetClanMembers("k1");
    player.pass(1s);
    // The count has not moved, so the rows on the screen are still those of the good reply, while
    // the stored reply is the refusal.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(clans.currentClanMembers.status, "error");
    EXPECT_EQ(clans.currentClanMembers.message, "no clan");
    EXPECT_TRUE(clans.currentClanMembers.data.members.empty());
}

} // namespace
} // namespace vx
