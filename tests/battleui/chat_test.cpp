/*
 * Checks the order, duplicates and size limit of a chat list, then which lines a running battle
 * shows to its player. The list tests feed a chat_view directly and compare the texts of its rows
 * from top to bottom. The battle test starts a match by script command, hands lines to the
 * server's chat and searches the screen for their text.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "battleui/chat/chat_view.h"
#include "core/safe_calculator.h"
#include "lab/drive/script_commands.h"
#include "match/server_base.h"
#include "support/screen.h"

namespace vx {
namespace {

using testing::ElementsAre;

struct chat_list : testing::Test {
    bool receive(std::string text, std::string time) {
        return view.receive({.MsgText = text, .MsgTime = time});
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (const auto& row : view.children())
            texts.push_back(row->plain_text());
        return texts;
    }

    test::screen screen;
    // Refers to a widget added to the screen's root, so screen has to be declared first.
    chat_view& view =
        screen.root.add<chat_view>([](ui::widget& list, const strct_chat_msg& line) -> ui::widget& {
            return list.add<ui::label>(line.MsgText);
        });
};

TEST_F(chat_list, shows_each_line_once_and_the_newest_first) {
    receive("second", "2026-03-21 10:00:02");
    // A time that cannot be read as a date puts the line below all dated ones.
    receive("timeless", "soon");
    receive("first", "2026-03-21 10:00:01");
    receive("third", "2026-03-21 10:00:02");
    // Text and time together make a duplicate: the same text one or more seconds later is a new
    // line.
    EXPECT_FALSE(receive("first", "2026-03-21 10:00:01"));
    EXPECT_TRUE(receive("first", "2026-03-21 10:00:03"));
    // Lines of one time keep the order they came in.
    EXPECT_THAT(rows(), ElementsAre("first", "second", "third", "first", "timeless"));
}

TEST_F(chat_list, drops_the_oldest_line_when_full) {
    const auto at = [](int second) {
        return fmt::format("2026-03-21 10:{:02}:{:02}", second / 60, second % 60);
    };
    // Sends 51 lines, one over the limit of 50, so "0" has to go and "1" becomes the last row.
    for (int i = 0; i <= 50; ++i)
        receive(std::to_string(i), at(i));
    ASSERT_EQ(rows().size(), 50u);
    EXPECT_EQ(rows().back(), "1");
    EXPECT_EQ(view.newest()->MsgText, "50");
}

TEST_F(chat_list, a_battle_list_drops_the_line_that_came_first_and_a_recorded_line_joins_nothing) {
    view.evicts_first_arrival = true;
    const auto at = [](int second) {
        return fmt::format("2026-03-21 10:{:02}:{:02}", second / 60, second % 60);
    };
    // Has the latest time but arrives first, so the 51st line pushes it out, while "0", the oldest
    // by time, stays.
    receive("late", at(59));
    for (int i = 0; i < 50; ++i)
        receive(std::to_string(i), at(i));
    ASSERT_EQ(rows().size(), 50u);
    EXPECT_EQ(rows().front(), "49");
    EXPECT_EQ(rows().back(), "0");

    // The row goes to the bottom whatever its time and may exceed the limit of 50. It does not
    // count as received either, so the same line is still accepted afterwards.
    view.append_row({.MsgText = "recorded", .MsgTime = at(30)});
    EXPECT_EQ(rows().back(), "recorded");
    EXPECT_EQ(rows().size(), 51u);
    EXPECT_TRUE(receive("recorded", at(30)));
}

TEST(battle_chat, keeps_only_the_lines_of_this_room_that_are_for_this_player) {
    lab::driver game({});
    lab::command_table commands;
    lab::add_battle_commands(commands);
    lab::script_line start("ir,us,ch,ru", "");
    commands.at("battle")(game, start);
    auto& sv = game.app().world().service<server_base>();
    // Makes this player "me", the name that the cases below use as sender and addressee.
    game.app().world().service<safeCalculator>().set_chksum("email", "me");

    const std::string here = sv.match.room.room_id;
    // A line without an addressee is for the whole room, one with an addressee only for the two
    // ends. Each text is used once, so a row left by an earlier case cannot satisfy a later
    // search.
    const std::pair<strct_chat_msg, bool> cases[] = {
        {{.SenderId = "ally", .MsgText = "to all", .RoomId = here}, true},
        {{.SenderId = "ally", .MsgText = "to me", .RoomId = here, .ToPlayer = "me"}, true},
        {{.SenderId = "me", .MsgText = "from me", .RoomId = here, .ToPlayer = "ally"}, true},
        {{.SenderId = "enemy", .MsgText = "their secret", .RoomId = here, .ToPlayer = "other"}, false},
        {{.SenderId = "ally", .MsgText = "elsewhere", .RoomId = "another room"}, false}};
    for (const auto& [line, shown] : cases) {
        sv.chat.on_battle_line(line);
        EXPECT_EQ(!game.find({line.MsgText, true}).empty(), shown) << line.MsgText;
    }
}

} // namespace
} // namespace vx
