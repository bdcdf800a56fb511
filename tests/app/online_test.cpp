// The game's web clients against the real server, over real HTTP.
#include <list>

#include "app/app.h"
#include "desktop/device/curl_http_client.h"
#include "server/operator_desk.h"
#include "server/server.h"
#include "support/child_process.h"
#include "support/online_player.h"
#include "support/scratch_folder.h"

namespace vx {
namespace {

using enum contact_kind;
using testing::ElementsAre;
using testing::HasSubstr;

// The report that most tests send. Its playtime is also how far play_through() moves the server's
// clock, and its 50000 experience is the unit in which the expected totals below are counted.
constexpr match_result_report victory{
    .nm_country = 4, .earnxp = 50000, .playtime = 600, .nm_shoot_missile = 6};

// Runs a server in a scratch folder and any number of players who reach it over the network. A
// test acts through a player's services, calls pass() to let requests and replies through, and
// start_menu() to load the account's state again before reading it.
struct online_play : testing::Test {
    online_play() {
        // The server takes its time from here, so a test lets hours go by through adding to
        // `skipped` instead of waiting.
        config.clock = [this] { return system_time() + skipped; };
        start_server();
        // Games find it again after a restart.
        config.web_port = host->web_port();
    }

    // Replaces a server that is still running. The scratch folder is the same each time, so
    // accounts and matches outlast the restart.
    void start_server() { host.emplace(config); }

    online_player& device() {
        // The list keeps references to earlier players valid while more are added; a vector could
        // move them. The count before the insertion numbers the devices from 0.
        return players.emplace_back(content, host->address(), &http,
                                    "device " + std::to_string(players.size()));
    }

    // Proves that a player holds a contact: asks for a code, reads it from the mailbox and sends
    // it back. It gives false at once when the server refuses to send one.
    bool prove(online_player& player, contact_kind kind, const std::string& contact) {
        if (!player.await(player.online().codes.send(kind, contact)).status)
            return false;
        // Letters are looked up by the canonical form, so a phone number may be given here in
        // another notation than the one it is stored in.
        const std::string code = code_sent_to(canonical_contact(kind, contact), mailbox);
        return player.await(player.online().codes.verify(kind, contact, code)).status;
    }

    // Makes a full account with an address formed from the name. The address has to be proven
    // first, as signing up follows from that proof, and the menu is loaded last so that the stored
    // values are there to read.
    online_player& member(const std::string& name) {
        online_player& player = device();
        EXPECT_TRUE(prove(player, email, name + "@example.org"));
        EXPECT_TRUE(
            player
                .await(player.online().accounts.Signup("email", name + "@example.org", "",
                                                       player.online().host.device.device_id, name, 0))
                .status);
        player.start_menu();
        return player;
    }

    // The back end books a win only once its play time has passed since the start.
    void play_through(online_player& player) {
        // The start must reach the server before its clock jumps. If the jump came first, the
        // match would seem to begin after it, and no play time would have passed.
        player.pass();
        skipped += victory.playtime;
    }

    // One complete scored match. The last start_menu() reads the new totals back from the server,
    // which wins_and_losses() needs.
    void win(online_player& player) {
        player.online().matches.start_game();
        play_through(player);
        player.online().matches.act_win(victory);
        player.pass();
        player.start_menu();
    }

    static std::pair<int, int> wins_and_losses(online_player& player) {
        return {player.stored("wincount"), player.stored("loosecount")};
    }

    // The order of these members matters. `config` uses the folder and `mailbox` asks `config`, so
    // they come after what they read; the players come last and are thus destroyed first, before
    // the HTTP client and the content that they were given.
    scratch_folder folder;
    std::atomic<int> skipped = 0;
    server_config config{.folder = folder.path};
    std::filesystem::path mailbox = config.outbox();
    std::optional<server> host;
    const catalogue content;
    curl_http_client http;
    std::list<online_player> players;
};

TEST_F(online_play, a_guest_starts_with_everything_and_can_become_a_full_account) {
    online_player& player = device();
    online_services& online = player.online();
    EXPECT_EQ(online.startup.chksingup(), menu_entry::sign_in_screens);
    online.quick_login.login_quest("سارا");
    player.pass();
    player.start_menu();

    ASSERT_TRUE(online.startup.all_data_recived);
    EXPECT_EQ(online.data_mngr.pl.displayname, "سارا");
    // Both locks must be 0, which their sum shows as long as neither is negative.
    EXPECT_EQ(player.stored("clan_lock") + player.stored("battle_pass_lock"), 0);
    EXPECT_EQ(player.stored("server_port"), host->game_port());
    EXPECT_TRUE(player.store().HasKey("players_ai"));
    for (const std::string& key : content.stock_keys())
        EXPECT_GT(player.stored(key), 0) << key;
    EXPECT_EQ(online.startup.chksingup(), menu_entry::sign_in_screens);

    win(player);
    // The same request is made twice: it is refused while the phone number is unproven, and
    // accepted after prove().
    EXPECT_FALSE(player.await(online.accounts.GuestToAccount("+98 912 345 6789", "")).status);
    ASSERT_TRUE(prove(player, phone, "+98 912 345 6789"));
    ASSERT_TRUE(player.await(online.accounts.GuestToAccount("+98 912 345 6789", "")).status);
    ASSERT_TRUE(prove(player, email, "sara@example.org"));
    ASSERT_TRUE(
        player.await(online.accounts.Add_Email_To_Account("sara@example.org", online.host.account_id()))
            .status);

    // With this set, a first look at the menu offers the start button and a second one starts at
    // once. Before, the guest was sent to the sign-in screens although logged in.
    player.store().set_chksum("must_sign", 1);
    EXPECT_EQ(online.startup.chksingup(), menu_entry::start_button);
    EXPECT_EQ(online.startup.chksingup(), menu_entry::start_at_once);
    player.start_menu();
    // The win was scored as a guest, so finding it here shows that the account was converted and
    // not replaced by a new one.
    EXPECT_EQ(player.stored("wincount"), 1);
    EXPECT_EQ(player.store().GetString("user_phone", ""), "09123456789");
    // Contacts, tokens, keys and proofs may not appear in the player's log. The phone number is
    // searched without its leading zero, so that it matches after a country code as well.
    for (const std::string& secret :
         {std::string("9123456789"), std::string("sara@"), online.host.login_token(),
          host->address().keys.main, online.session.proof_of(email, "sara@example.org")})
        EXPECT_THAT(player.log, testing::Not(HasSubstr(secret)));
}

TEST_F(online_play, a_mailed_code_makes_an_account_that_a_second_profile_enters) {
    const int port = loopback_socket::free_port();
    const child_process smtp({"/usr/bin/python3", "-m", "aiosmtpd", "-n", "-l",
                              "127.0.0.1:" + std::to_string(port), "-c", "aiosmtpd.handlers.Mailbox",
                              folder.path / "mail"});
    // The mail server is a separate process, and the first code would be lost if it were sent
    // before that process listens.
    ASSERT_TRUE(loopback_socket::wait_for_listener(port));
    config.mail = {.url = "smtp://127.0.0.1:" + std::to_string(port), .from = "game@example.org"};
    // The handler stores letters as a maildir, whose unread ones lie in "new". The game server has
    // to start again, as it was first started without the mail settings.
    mailbox = folder.path / "mail/new";
    start_server();

    online_player& first = member("sara");
    win(first);
    // Clears the letters of the first sign-up, so that the code read below can only be the one
    // sent to the second device.
    for (const auto& letter : std::filesystem::directory_iterator(mailbox))
        std::filesystem::remove(letter);

    online_player& second = device();
    // The address alone does not give the account's name away to a device that has not proven it.
    // After the code the device enters the existing account, and the other name it gave is not
    // taken over.
    EXPECT_FALSE(second.await(second.online().accounts.Get_Username("sara@example.org", "")).status);
    second.online().quick_login.getdcode("another name", "sara@example.org");
    second.pass();
    second.online().quick_login.chk_code(code_sent_to("sara@example.org", mailbox));
    second.pass();
    second.start_menu();
    EXPECT_EQ(second.online().host.account_id(), first.online().host.account_id());
    EXPECT_EQ(second.store().GetString("name", ""), "sara");
    EXPECT_EQ(second.stored("xp"), victory.earnxp);
    // With a mail server configured, no letter goes to the outbox folder, so it is never created.
    EXPECT_FALSE(std::filesystem::exists(config.outbox()));
}

TEST_F(online_play, an_old_account_is_recovered_only_on_its_own_device) {
    online_player& player = member("sara");
    const std::string id = player.online().host.account_id();
    online_player& stranger = device();
    // Another device that asks about the same address learns nothing of the account.
    EXPECT_FALSE(stranger.await(stranger.online().accounts.Check_Acount_Before("sara@example.org")).exists);

    // Emptying the preferences and restarting imitates a fresh installation on the same device.
    // The account is then found again, and its unchanged id at the end shows that no second one
    // was made.
    player.devices.preferences.entries.clear();
    player.restart();
    ASSERT_TRUE(player.await(player.online().accounts.Check_Acount_Before("sara@example.org")).exists);
    ASSERT_TRUE(prove(player, phone, "09123456789"));
    EXPECT_TRUE(player.await(player.online().accounts.Add_Phone_To_Account("sara@example.org", "09123456789"))
                    .status);
    EXPECT_EQ(player.online().host.account_id(), id);
}

TEST_F(online_play, a_win_changes_experience_statistics_and_the_score_board) {
    // A second member, so that the score board has another row below the winner's.
    member("omid");
    online_player& player = member("sara");
    match_reports& matches = player.online().matches;
    matches.start_game();
    play_through(player);
    player.store().set_chksum("ru_missile_gcount_yars", 3);
    // Sent ahead of the win, so that the stock of 3 is on the server when the menu loads it again.
    player.online().data_mngr.update_missile(false, "after_game");
    matches.act_win(victory);
    matches.act_exit();
    matches.addxp(victory.earnxp);
    // Reports wait in the client until they are delivered: the flag is true before pass() and
    // false after it.
    EXPECT_TRUE(matches.must_set_data_match());
    player.pass();
    EXPECT_FALSE(matches.must_set_data_match());
    player.start_menu();

    EXPECT_EQ(wins_and_losses(player), std::pair(1, 0));
    // The win brings 50000 and addxp() the same once more, hence 100000 here and on the board.
    // Leaving the match after the win adds no loss.
    EXPECT_EQ(player.stored("xp"), 2 * victory.earnxp);
    EXPECT_EQ(player.stored("countrywitouthexplodebuilding4"), 1);
    EXPECT_EQ(player.online().data_mngr.pl.stocks["ru_missile_gcount_yars"], 3);

    player.online().names.chk_special_name_func("شاهین");
    player.pass();
    score_board_service& board = player.online().score_board;
    board.get_score_board();
    player.pass();
    EXPECT_EQ(board.player_rank, 1);
    EXPECT_THAT(board.scoreboard_data, ElementsAre(testing::FieldsAre("شاهین", 100000, 1, 0), testing::_));
}

TEST_F(online_play, a_killed_match_is_one_loss_and_an_unscored_one_none) {
    online_player& player = member("sara");
    win(player);
    player.online().matches.start_game();
    player.pass();
    // Loading the account while a match is running must not book that match as lost. It stays
    // open, and the restart below is what ends it.
    player.online().data_mngr.refresh();
    player.pass();
    EXPECT_EQ(wins_and_losses(player), std::pair(1, 0)) << "the running match was taken for an abandoned one";

    // The first restart finds the open match and books one loss, which takes 500 from the 50000.
    // The second must find nothing left to book, so both rounds expect the same figures.
    for (int run = 0; run < 2; ++run) {
        player.restart();
        player.online().data_mngr.chkuser();
        player.start_menu();
        EXPECT_EQ(wins_and_losses(player), std::pair(1, 1));
        EXPECT_EQ(player.stored("xp"), victory.earnxp - 500);
    }

    player.online().matches.start_game();
    player.online().matches.act_unscored();
    player.start_menu();
    EXPECT_EQ(wins_and_losses(player), std::pair(1, 1));
}

TEST_F(online_play, a_win_waits_for_the_server_even_across_a_restart) {
    online_player& player = member("sara");
    std::vector<report_status> shown;
    player.online().matches.on_status.subscribe(player.listener, [&](report_kind, report_status status) {
        // Repeated reports of one status are noted once, so the number of retries does not affect
        // the expected sequence.
        if (shown.empty() || shown.back() != status)
            shown.push_back(status);
    });
    for (const int wins : {1, 2}) {
        player.online().matches.start_game();
        play_through(player);
        // The server goes away after the start was booked and before the win is sent, so the win
        // has to wait on the client.
        host.reset();
        player.online().matches.act_win(victory);
        player.pass(5s);
        EXPECT_TRUE(player.online().matches.must_set_data_match());
        // The first round keeps the client running and lets it send again by itself. The second
        // restarts it, so the win must come from what the client had stored.
        if (wins == 2)
            player.restart();
        start_server();
        player.pass(wins == 1 ? 2s : 0s);
        player.start_menu();
        EXPECT_EQ(wins_and_losses(player), std::pair(wins, 0));
    }
    using enum report_status;
    // The second round has no `accepted`: the listener was attached to the services from before
    // the restart, and the win is delivered after it.
    EXPECT_THAT(shown, ElementsAre(sending, failed, accepted, sending, failed));
}

TEST_F(online_play, a_crate_is_started_waited_for_and_given_once) {
    online_player& player = member("sara");
    online_services& online = player.online();
    int opened = 0;
    online.crates.on_crate_opened.subscribe(player.listener, [&](int) { ++opened; });
    online.crates.opening_supply(1);
    player.pass();
    const auto rows = supply_rows(online.data_mngr.pl, date_time(std::chrono::seconds(system_time())));
    ASSERT_EQ(rows.size(), 1u);
    // The crate takes 600 seconds; the margin of 30 covers the real time that the test itself
    // uses.
    EXPECT_NEAR(rows[0].time_left.count(), 600, 30);

    // Tried at once, it gives nothing; after 601 seconds it opens; a second later it must not open
    // again, so the count stays at 1.
    for (const int later : {0, 601, 602}) {
        skipped = later;
        online.crates.get_supply(1, 0);
        player.pass();
        EXPECT_EQ(opened, later > 0);
    }
}

TEST_F(online_play, two_players_become_allies_and_part) {
    online_player &sara = member("sara"), &omid = member("omid");
    FriendsManager &hers = sara.online().friends_mngr, &his = omid.online().friends_mngr;
    // Answers each search result with a friend request, so that ask() has only to search by invite
    // code and then let the request arrive.
    hers.on_search_result.subscribe(
        sara.listener, [&](const auto& found) { hers.SendFriendRequest(found.value().username); });
    const auto ask = [&] {
        hers.SearchPlayer(omid.online().data_mngr.pl.invite_code);
        sara.pass();
        his.GetFriendsList();
        omid.pass();
        return his.list_reqfreinds.at(0).username;
    };
    his.RejectFriendRequest(ask());
    omid.pass();
    EXPECT_TRUE(his.list_reqfreinds.empty() && his.list_freinds.empty());

    // Asking again after a refusal works, so a rejected request does not bar a new one.
    his.AcceptFriendRequest(ask());
    omid.pass();
    hers.GetFriendsList();
    sara.pass();
    EXPECT_THAT(hers.list_freinds, ElementsAre(testing::Field(&pl_data_lite::name, "omid")));
    ASSERT_EQ(his.list_freinds.size(), 1u);

    // One side ends the friendship, and it must be gone from both lists.
    his.RemoveFriend(his.list_freinds[0].username);
    omid.pass();
    hers.GetFriendsList();
    sara.pass();
    EXPECT_TRUE(hers.list_freinds.empty() && his.list_freinds.empty());
}

TEST_F(online_play, an_invitation_counts_once_and_unlocks_a_faction) {
    online_player &sara = member("sara"), &omid = member("omid");
    invite_mngr &hers = sara.online().invitations, &his = omid.online().invitations;
    // Gives whether the faction is unlocked after a code was entered and the first reward claimed.
    // The player's own code and an unknown one leave it locked.
    const auto enter = [&](const std::string& code) {
        his.SendInviteCode(code);
        omid.pass(6s);
        his.get_reward(invite_rewards[0]);
        return omid.stored("ch_country") == 1;
    };
    EXPECT_FALSE(enter(omid.online().data_mngr.pl.invite_code));
    EXPECT_FALSE(enter("NOSUCH"));
    EXPECT_TRUE(enter(sara.online().data_mngr.pl.invite_code));
    // The faction is open by now, so the result says nothing. The call is there for the count
    // below: four invitations must still be missing, and counting this one twice would leave
    // fewer.
    enter(sara.online().data_mngr.pl.invite_code);

    hers.chk_invite_avaible();
    sara.pass();
    EXPECT_EQ(hers.progress().text, "4 نفر باقی مانده که دعوت کنید");
    hers.get_reward(invite_rewards[1]);
    EXPECT_FALSE(sara.store().HasKey("ru_country"));
}

TEST_F(online_play, news_and_clans_come_from_the_operator) {
    online_player &sara = member("sara"), &omid = member("omid");
    operator_desk desk(host->database());
    const int number = desk.post_news({.subject = "فصل تازه", .body = "متن"});
    // Addressed to one player, so the other finds just the general item, while its addressee has
    // both, the second marked as a direct message.
    desk.post_news({.addressee = "omid@example.org", .subject = "فقط برای امید", .body = "متن"});
    const std::string clan = desk.form_clan("شاهین", "sara@example.org");
    desk.join_clan(clan, "omid@example.org");
    win(omid);

    all_news& news = sara.online().news;
    std::vector<bool> opened_by_itself;
    news.on_news.subscribe(sara.listener, [&](bool unread) { opened_by_itself.push_back(unread); });
    sara.start_menu();
    ASSERT_EQ(news.tmp_news.size(), 1u);
    news.mark_read(news.tmp_news[0]);
    sara.start_menu();
    // Posting under an existing number rewrites that item, which makes it unread again. The three
    // menu starts thus report unread, read and unread.
    desk.post_news({.number = number, .subject = "فصل تازه", .body = "متن تازه"});
    sara.start_menu();
    EXPECT_THAT(opened_by_itself, ElementsAre(true, false, true));
    EXPECT_TRUE(omid.online().news.tmp_news.at(1).is_dm);

    sara.online().clans.UpdateClanInfo(clan, sara.online().host.account_id(), "details", "همیشه پیروز");
    sara.pass();
    ClanManager& his = omid.online().clans;
    // The member who only joined may not change the clan's details. He is told of an error, and
    // the text set by its founder stays.
    his.UpdateClanInfo(clan, omid.online().host.account_id(), "details", "کودتا");
    omid.pass();
    // Each word that the player is told is also logged.
    EXPECT_THAT(omid.message, testing::StartsWith("خطا: "));
    EXPECT_THAT(omid.log, HasSubstr(omid.message));
    his.start();
    omid.pass();
    ASSERT_TRUE(his.currentClan);
    EXPECT_EQ(his.currentClan->details, "همیشه پیروز");
    EXPECT_EQ(his.currentClan->win, 1);
    EXPECT_THAT(his.currentClanMembers.data.members,
                ElementsAre(testing::Field(&ClanMember::displayname, "omid"), testing::_));
}

TEST_F(online_play, a_pass_stock_is_added_once_and_an_unlock_comes_back) {
    online_player& player = member("sara");
    const auto season = battle_pass_seasons::load(content).current;
    const auto unit =
        std::ranges::find(season, battle_reward_type::unit, &strct_item_local::type_battle_reward);
    // Wins of 50000 each are repeated until the experience reaches what the unit reward requires.
    for (int earned = 0; earned < unit->xp_required; earned += victory.earnxp)
        win(player);
    const int before = player.stored(season[0].active_key);

    battlepassapi& pass = player.online().battle_pass;
    for (int opening = 0; opening < 2; ++opening) {
        pass.Starter();
        player.pass();
        // The first item is taken twice in each of two openings, four times in all, yet its stock
        // may grow by one `count` only.
        for (const int item : {0, 0, int(unit - season.begin())}) {
            pass.select_item(item);
            player.pass();
        }
        EXPECT_EQ(player.stored(season[0].active_key), before + season[0].count);
        EXPECT_EQ(player.stored(unit->active_key), 1);
        // Locks the unit again on the device alone, so that the second opening has to bring the
        // unlock back from the server.
        player.store().set_chksum(unit->active_key, 0);
    }
    EXPECT_EQ(player.online().data_mngr.pl.stocks[season[0].active_key], before + season[0].count);
}

TEST_F(online_play, a_token_that_the_server_does_not_know_leads_back_to_signing_in) {
    online_player& player = member("sara");
    // Replaces the stored token by one that the server never issued. The start must then end
    // without data instead of going on trying.
    player.store().set_chksum("login_token", "forgotten");
    player.start_menu();
    EXPECT_FALSE(player.online().startup.running() || player.online().startup.all_data_recived);
    EXPECT_EQ(player.online().startup.chksingup(), menu_entry::sign_in_screens);
}

TEST_F(online_play, the_app_keeps_its_own_servers_account_while_it_visits_another) {
    // Each call runs the app anew on the same profile and gives the account it ends up with, so
    // whatever links one visit to the next lies in that folder. An empty path stands for the app's
    // own server.
    const auto account_on = [&](const std::filesystem::path& server_file) {
        app game({.profile = folder.path / "profile",
                  .display = display::none,
                  .server_file = server_file,
                  .developer_name = "developer"});
        auto& online = game.world().service<online_services>();
        online.startup.chksingup();
        online.startup.get_all_req();
        // Each round waits for replies and then runs a frame that handles them. The limit of 100
        // keeps a start that never finishes from hanging the test.
        for (int frame = 0; frame < 100 && online.startup.running(); ++frame) {
            game.world().service<http_client>().wait_for_replies(30s);
            game.frame(0.1f);
        }
        EXPECT_TRUE(online.startup.all_data_recived);
        return online.data_mngr.pl.username;
    };
    const std::string own = account_on("");
    EXPECT_NE(account_on(config.address_file()), own);
    EXPECT_EQ(account_on(""), own);
    EXPECT_THROW(account_on(folder.path / "no such file"), std::runtime_error);
}

} // namespace
} // namespace vx
