// What a well-behaved server never shows in a play script: odd records, and the longest texts.

#include <gmock/gmock.h>

#include "battleui/chat/chat_time.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/ui/inspector.h"
#include "engine/world.h"
#include "lab/drive/driver.h"
#include "match/server_base.h"
#include "menu/social/chat_mngr_global.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

TEST(chat_age, names_the_two_largest_units_in_every_form_of_time) {
    // Only its date matters here: a form without a date, such as "12:00:59", is taken as that time
    // on this day, which is 59 seconds from noon.
    const date_time today = *parse_date_time("2026-03-21 08:00:00");
    const char* const noon = "2026-03-21 12:00:00";
    // The difference has no sign and the smaller units are cut off, not rounded: from 09:54:01 to
    // noon is 2:05:59, which reads as 2 hours and 5 minutes. The form with a T gets the error text
    // here, although ParseDateTime accepts it.
    const std::pair<const char*, const char*> cases[] = {{"2026-03-21 12:00:59", "59 ثانیه"},
                                                         {"2026-03-21 12:01:30", "1 دقیقه و 30 ثانیه"},
                                                         {"2026-03-21 09:54:01", "2 ساعت و 5 دقیقه"},
                                                         {"2026-03-22 13:00:00", "1 روز و 1 ساعت"},
                                                         {"2026/03/21 12:01:30", "1 دقیقه و 30 ثانیه"},
                                                         {"03/22/2026 13:00:00", "1 روز و 1 ساعت"},
                                                         {"22/03/2026 13:00:00", "1 روز و 1 ساعت"},
                                                         {"2026-03-21 12:05", "5 دقیقه و 0 ثانیه"},
                                                         {"12:00:59", "59 ثانیه"},
                                                         {"09:54", "2 ساعت و 6 دقیقه"},
                                                         {"2026-03-21T12:00:59", "خطا در محاسبه"},
                                                         {"", "خطا در محاسبه"}};
    for (const auto& [other, age] : cases)
        EXPECT_EQ(CalculateTimeDifference(noon, other, today), age) << other;
}

TEST(chat_age, sorts_by_the_battle_lists_forms_and_reads_the_rest_as_earliest) {
    const date_time today = *parse_date_time("2026-03-21 08:00:00");
    const date_time noon = *parse_date_time("2026-03-21 12:00:00");
    // More forms than the age text knows: a T between date and time, a trailing Z, fractions of a
    // second and blanks around the time.
    for (const char* form : {"2026-03-21 12:00:00", "2026/03/21 12:00:00", "21/03/2026 12:00:00",
                             "03/21/2026 12:00:00", "2026-03-21T12:00:00", "2026-03-21T12:00:00.000Z",
                             " 12:00:00 ", "12:00", "2026-03-21 12:00:00.000"})
        EXPECT_EQ(ParseDateTime(form, today), noon) << form;
    // Day first comes before month first.
    EXPECT_EQ(ParseDateTime("04/03/2026 12:00:00", today), *parse_date_time("2026-03-04 12:00:00"));
    // Sorting needs some value for a time that can't be read. The earliest one puts such a record
    // behind the dated ones in a newest-first list instead of stopping the sort.
    EXPECT_EQ(ParseDateTime("yesterday", today), date_time::min());
    EXPECT_EQ(ParseDateTime("", today), date_time::min());
}

// Starts a whole game and waits in the menu until the start-up has its data, so that a late answer
// doesn't land on top of the records that a test then places by hand.
struct social_screens : testing::Test {
    social_screens() {
        online().startup.developer_name = "tester";
        home().scenes().load(menu_scene);
        game.wait(1);
        menu().starter_menu();
        game.wait_until([this] { return online().startup.all_data_recived; }, 60);
    }

    world& home() { return game.app().world(); }
    online_services& online() { return home().service<online_services>(); }
    ui_menu& menu() { return *home().find<ui_menu>(); }
    // Looks for a widget whose whole text equals the given one, in the first match of the path and
    // in everything below it. A path that finds nothing gives false, so a negative result doesn't
    // tell a missing panel from a missing text.
    bool shows(std::string_view within, std::string_view text) {
        // A lambda can't name itself, so it gets itself as its first argument to go down through
        // the children.
        const auto holds = [&](const auto& self, const ui::widget& item) -> bool {
            return item.plain_text() == text || std::ranges::any_of(item.children(), [&](const auto& child) {
                       return self(self, *child);
                   });
        };
        const auto found = game.find({std::string(within)});
        return !found.empty() && holds(holds, *found.front());
    }
    // The short wait lets the frames run that draw the change; the audit then covers the whole
    // canvas, not only the panel under test.
    std::vector<std::string> faults() {
        game.wait(0.3f);
        return ui::inspector(game.app().canvas()).audit();
    }
    // Takes a text and not a char, because a Persian letter is more than one byte in UTF-8 and
    // whole words are repeated too. A count of zero or less gives an empty text.
    static std::string repeated(std::string_view letter, int times) {
        std::string text;
        while (times-- > 0)
            text += letter;
        return text;
    }

    lab::driver game{{}};
    const std::string long_name = repeated("W", 24);
};

TEST_F(social_screens, history_is_newest_first_and_survives_short_records) {
    const player_model me{.username = online().host.account_id(), .name = "me"};
    const player_model other{.username = "other", .name = long_name, .nm_country = 99};
    auto& results = menu().sv().results;
    // Listed oldest first, with the unreadable start time in front, so the rows must come out in
    // the opposite order: match_1 is the last record here and match_3 the one of unknown time.
    // That one also has a single player out of four.
    results.listmatch = {
        {.start_time = "unknown", .max_player = 4, .players = {other}},
        {.start_time = "2026-03-02 10:00:00", .max_player = 2, .winner = "team0", .players = {me, other}},
        {.start_time = "2026-03-03 10:00:00",
         .max_player = 4,
         .winner = "?",
         .players = {other, other, me, other}}};
    results.on_history();

    EXPECT_THAT(faults(), IsEmpty());
    // The player stands at index 2 of 4, which is the second half and so team1. The winner "?"
    // names neither team, and the row then shows team1 as the victor.
    EXPECT_TRUE(shows("match_1/team1", "شما") && shows("match_1/team1", "پیروز نبرد"));
    EXPECT_TRUE(shows("match_2/team0", "شما") && shows("match_2/team1", "شکست خورده"));
    EXPECT_TRUE(shows("match_3/team0", long_name));
}

TEST_F(social_screens, a_world_line_whose_time_cannot_be_read_is_logged_as_it_is_placed) {
    std::vector<std::string> logged;
    const trackable listener;
    home().service<log_stream>().on_line.subscribe(
        listener, [&](log_level, std::string_view line) { logged.emplace_back(line); });
    server_base& sv = menu().sv();
    sv.chat.on_world_line(
        {.MsgText = "a", .MsgTime = "2026-03-21 12:00:00", .svTime = "2026-03-21 12:00:05"});
    EXPECT_THAT(logged, testing::Not(testing::Contains(testing::HasSubstr("date"))));
    // Placing a line compares its time with that of the line already there, which is why the
    // message names both. The first line had nothing to be compared with and logged no date.
    sv.chat.on_world_line({.MsgText = "b", .MsgTime = "yesterday", .svTime = "2026-03-21 12:00:05"});
    EXPECT_THAT(logged, testing::Contains("Invalid date format: 'yesterday' or '2026-03-21 12:00:00'"));
    EXPECT_THAT(logged, testing::Contains(testing::AllOf(testing::StartsWith("خطا در محاسبه زمان: "),
                                                         HasSubstr("'yesterday'"))));
}

TEST_F(social_screens, only_a_rows_tap_marks_news_read_and_the_rows_show_it_once_the_item_closes) {
    all_news& news = online().news;
    news.tmp_news = {{.nm_news = 7, .nm_update = 2, .subject_msg = "خبر", .txt_msg = "متن"}};
    news.on_news(false);
    game.wait(0.3f);
    EXPECT_TRUE(shows("newest_news/txt_msg_down", "خبر\nمتن"));
    // A tap on the banner opens the list of news but leaves the item unread.
    game.tap(game.find({"newest_news"}).at(0)->bounds().center());
    EXPECT_TRUE(news.is_unread(news.tmp_news[0]));

    game.tap(game.find({"news_7"}).at(0)->bounds().center());
    EXPECT_FALSE(news.is_unread(news.tmp_news[0]));
    EXPECT_TRUE(shows("news_item/txt_msg", "خبر\nمتن"));
    // The item is read by now, yet its row behind the open item keeps the mark; closing the item
    // redraws the rows.
    EXPECT_FALSE(game.find({"news_7/alert_point"}).empty());
    game.tap(game.find({"close_msg"}).at(0)->bounds().center());
    EXPECT_TRUE(game.find({"news_7/alert_point"}).empty());
    game.tap(game.find({"news/close"}).at(0)->bounds().center());

    // An empty list leaves the banner as it was.
    news.tmp_news.clear();
    news.on_news(false);
    EXPECT_TRUE(shows("newest_news/txt_msg_down", "خبر\nمتن"));
}

TEST_F(social_screens, each_invitation_list_toggles_and_is_drawn_from_the_online_flags_as_it_opens) {
    auto& allies = online().friends_mngr.list_freinds;
    allies = {{.username = "k@example.org", .name = "کاوه", .is_online = true}};
    // Tells a list by its invite button, so it is true only for an open list that draws at least
    // one ally as online.
    const auto open = [&](const char* list) { return !game.find({std::string(list) + "/invite"}).empty(); };
    // A guest is told after each opening that the game server won't say who is online.
    const auto tap_slot = [&](int slot) {
        menu().on_invite_slot(slot);
        menu().close_panel_alert_msg();
    };
    ASSERT_TRUE(menu().show_panel(menu_page::battle));
    tap_slot(0);
    game.wait(0.3f);
    EXPECT_TRUE(open("online_allies"));
    EXPECT_FALSE(open("online_allies_right"));
    // Another page hides it; it is still open when the lobby shows again.
    menu().show_panel(menu_page::home);
    game.wait(0.3f);
    EXPECT_FALSE(open("online_allies"));
    menu().show_panel(menu_page::battle);
    game.wait(0.3f);
    EXPECT_TRUE(open("online_allies"));
    tap_slot(1);
    game.wait(0.3f);
    EXPECT_FALSE(open("online_allies"));
    tap_slot(3);
    tap_slot(4);
    game.wait(0.3f);
    EXPECT_TRUE(open("online_allies_right"));
    // A change after it opened shows only at the next opening.
    allies[0].is_online = false;
    game.wait(0.3f);
    EXPECT_TRUE(open("online_allies_right"));
    // The first tap closes the list and the second opens it again. The ally is offline by now, so
    // the list is there but has no invite button.
    tap_slot(2);
    tap_slot(2);
    game.wait(0.3f);
    EXPECT_TRUE(game.find({"online_allies_right"}).size() == 1 && !open("online_allies_right"));
}

TEST_F(social_screens, the_preview_names_the_senders_clan) {
    server_base& sv = menu().sv();
    sv.chat.on_world_line({.SenderName = "a", .MsgText = "x", .MsgTime = "2026-03-21 12:00:00"});
    EXPECT_TRUE(shows("lastmsg/txt_nameclan", "بدون اتحاد"));
    // One second later than the line before, so this one becomes the last message that the preview
    // shows.
    sv.chat.on_world_line(
        {.SenderName = "b", .Senderclan = "عقاب", .MsgText = "y", .MsgTime = "2026-03-21 12:00:01"});
    EXPECT_TRUE(shows("lastmsg/txt_nameclan", "عقاب"));
}

TEST_F(social_screens, the_longest_texts_fit) {
    server_base& sv = menu().sv();
    // The name, the clan and both marks share one line, the tightest case for its width; the
    // message itself has 500 letters.
    sv.chat.on_world_line({.SenderName = long_name,
                           .have_battlepass = true,
                           .is_admin = true,
                           .Senderclan = long_name,
                           .MsgText = repeated("ش", 500)});
    online().news.tmp_news = {{.subject_msg = repeated("خبر ", 40), .txt_msg = repeated("متن بلند ", 400)}};
    online().news.on_news(false);
    EXPECT_THAT(faults(), IsEmpty());

    game.tap(game.find({"newest_news"}).at(0)->bounds().center());
    EXPECT_THAT(faults(), IsEmpty());
    game.tap(game.find({"news/close"}).at(0)->bounds().center());

    menu().show_panel(menu_page::chat);
    EXPECT_THAT(faults(), IsEmpty());
    game.tap(game.find({"report_msg"}).at(0)->bounds().center());
    EXPECT_THAT(faults(), IsEmpty());
    // The alert has to go before the next panel is audited, since the audit takes in whatever is
    // on the canvas.
    menu().close_panel_alert_msg();

    // The picture numbers are out of the ordinary as well, one negative and one high, and the clan
    // page has to be drawn without a finding all the same.
    online().clans.currentClan = {.displayname = long_name,
                                  .owner_displayname = long_name,
                                  .pic = -3,
                                  .bg_pic = 99,
                                  .details = repeated("شعار ", 24)};
    online().clans.on_clan();
    EXPECT_THAT(faults(), IsEmpty());

    // The invitations come in over the home page; over another panel they would hide some of its words.
    menu().show_panel(menu_page::home);
    // Five invitations come from four players: the second one of "a" takes the place of the first,
    // so the button counts 4.
    for (const char* inviter : {"a", "b", "c", "d", "a"})
        sv.invites.on_invite({.username = inviter, .name = long_name}, {.battle_mode = 7});
    EXPECT_THAT(faults(), IsEmpty());
    EXPECT_TRUE(shows("btn_panel_invite_room", "4"));
}

} // namespace
} // namespace vx
