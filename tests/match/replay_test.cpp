/*
 * Checks the playback of recorded matches: a match played on a simulated bench must look the same
 * when watched again, files written by hand must play action by action, and unreadable ones must
 * be refused. A recording is a folder with one replay file in it. start loads that file, or throws
 * replay_error, and the playback then advances as the bench runs. The tests therefore subscribe to
 * chat lines before calling start and wait with run_until for the playback to finish.
 */
#include "protocol/replay.h"

#include "protocol/json_fields.h"

#include <fstream>

#include "core/content/catalogue.h"
#include "core/objects/construct.h"
#include "core/objects/strct_obj_base.h"
#include "match/referee.h"
#include "support/battle.h"
#include "support/online_bench.h"
#include "support/scratch_folder.h"

namespace vx {
namespace {

using testing::HasSubstr;

struct replays : testing::Test, trackable {
    // Reduces the buildings to values that can be compared between devices. The height is left
    // out, and the order of the list counts in the comparison.
    static auto buildings_of(online_bench::player& device) {
        std::vector<std::tuple<std::string, std::string, float, float>> found;
        for (auto* each : device.rules().all_objs.buildings()) {
            const vec3 at = each->self().position();
            found.emplace_back(each->uid.id, each->uid.owner, at.x, at.z);
        }
        return found;
    }

    // The order of these members matters: folder refers into scratch, and bench is built from
    // folder, so both must come before it. Destruction runs the other way, so the bench is gone
    // before the scratch folder.
    const scratch_folder scratch;
    const std::filesystem::path& folder = scratch.path;
    online_bench bench{test_content(), {.recordings_folder = folder}};
    online_bench::player &a = bench.add("a"), &b = bench.add("b");
};

TEST_F(replays, a_recorded_match_has_the_same_buildings_and_money) {
    b.store.set_chksum("nm_country", 2);
    ASSERT_TRUE(bench.start_ranked_match());
    a.place_headquarters();
    bench.run_for(9s);
    b.place_headquarters();
    a.rules().sv.sv_send_money({.id_hacked = "a", .id_recive = "b", .get = true, .money = 7000});
    a.rules().money.reduce_money_safe(500);
    a.rules().sv.sv_send_money({.id_hacked = "a", .id_recive = "b", .hack = true, .money = 500});
    a->chat.SendGloabalChat({.MsgText = "gg", .MsgType = chat_type_battle, .RoomId = a->room.roomid});
    bench.run_for(1s);
    // Buildings, money and the path of the recording are taken before end_match, so the viewer is
    // compared with the match as it was played and not with what is left after it.
    const auto played = buildings_of(a);
    const auto money = std::pair(a.money(), b.money());
    const auto recording = folder / a->room.roomid;
    a->end_match({result_code::left_match});
    bench.run_for(1s);

    auto& viewer = bench.add("v");
    std::string said;
    viewer->replay.on_chat_line.subscribe(*this, [&](const strct_chat_msg& line) { said = line.MsgText; });
    viewer->replay.start(recording);
    ASSERT_TRUE(bench.run_until([&] { return viewer.fighting(); }));
    // The two headquarters were placed 9 s apart, yet the playback has to end within 8 s from
    // here: it is still going after 2 s and must be done in 6 more.
    viewer->replay.fast_mode();
    bench.run_for(2s);
    EXPECT_FALSE(viewer->replay.finished());
    ASSERT_TRUE(bench.run_until([&] { return viewer->replay.finished(); }, 6s));

    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(buildings_of(viewer), played);
    EXPECT_EQ(std::pair(viewer->match.room.players[0].money, viewer->match.room.players[1].money), money);
    EXPECT_EQ(said, "gg");

    // Going back to the menu has to restore the normal speed and clear the replay mark, or the
    // next match on this device would start with both.
    viewer->return_to_menu();
    bench.run_for(1s);
    EXPECT_EQ(viewer.home.time_scale, 1);
    EXPECT_FALSE(viewer->match.its_replay);
}

TEST_F(replays, a_bad_file_gives_a_clear_error_and_loads_nothing) {
    // Returns "none" when start does not throw, so a missing refusal fails the comparison below
    // with a readable text.
    const auto error = [&] {
        try {
            a->replay.start(folder);
        } catch (const replay_error& fault) {
            return std::string(fault.what());
        }
        return std::string("none");
    };
    EXPECT_THAT(error(), HasSubstr("فایل یافت نشد"));
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before start reads it. Opening the file again replaces the earlier content. The last
    // version is well formed and is refused for its faction number, 40.
    std::ofstream(folder / replay_file_name) << "{\"RoomId\": ";
    EXPECT_THAT(error(), HasSubstr("battle_data.txt cannot be played"));
    std::ofstream(folder / replay_file_name) << write_replay({.players = {{.nm_country = 40}}});
    EXPECT_THAT(error(), HasSubstr("faction"));
    EXPECT_FALSE(a->setup.game_ready);
}

// A file written by hand: a headquarters, an explosion, which is not played, and a chat line whose kind is a
// number beyond the named ones.
struct hand_made_replays : replays {
    // Writes a match whose actions fall 2, 3 and 4 s after its start. Without actions the list is
    // empty, which playback accepts, unlike a file that lacks the list.
    void write(bool with_actions) {
        const auto& headquarters =
            *viewer.home.service<const catalogue>().faction(0)->building(building_role::base);
        const date_time start = *parse_date_time("2026-01-01 10:00:00");
        replay match{.room_id = "r",
                     .start_time = start,
                     .players = {{.netid = "p1", .name = "One", .teamtag = "team0"},
                                 {.nm_spawn = 1, .netid = "p2", .name = "Two", .teamtag = "team1"}}};
        if (with_actions)
            match.actions = {{start + 2s, data_str_replay::building,
                              buiding_strc{.player_netid = "p1",
                                           .uniq_id = "pl0-0",
                                           .team_tag = "team0",
                                           .plcurrent_money = 9000,
                                           .cost = 2500,
                                           .pos = {0, 0, -150},
                                           .nm_item = headquarters.nm_item}},
                             {start + 3s, data_str_replay::explode_obj, object_event{"pl0-0", "p2"}},
                             {start + 4s, data_str_replay(99), strct_chat_msg{.MsgText = "gg"}}};
        std::ofstream(folder / replay_file_name) << write_replay(match);
    }

    online_bench::player& viewer = bench.add("v");
    std::string log;
    // A member initializer is used here to run code at construction; the number itself means
    // nothing. It must stay below viewer and log, because members are initialized in the order of
    // their declaration and the subscription uses both.
    const int listening = [this] {
        viewer.devices.log.on_line.subscribe(
            *this, [this](log_level, std::string_view line) { (log += line) += '\n'; });
        return 0;
    }();
};

TEST_F(hand_made_replays, raise_the_buildings_count_the_clock_from_its_start_and_log_each_command) {
    viewer.store.set_chksum("sv_time_game", 600.f);
    write(true);
    std::vector<std::string> clock;
    // As the HUD does, once the battle has started.
    viewer->on_battle_start.subscribe(*this, [&](pl_controller&) {
        viewer->referee()->on_clock.subscribe(*this,
                                              [&](const std::string& shown) { clock.push_back(shown); });
    });
    viewer->replay.start(folder);
    ASSERT_TRUE(bench.run_until([&] { return viewer->myplctrl() != nullptr; }));
    ASSERT_TRUE(bench.run_until([&] { return viewer.rules().all_objs.find_obj_with_id("pl0-0"); }, 1s));
    // This reference is used again after the playback. That works because the recorded explosion
    // of pl0-0 is only logged, so the building is still there.
    const strct_obj_base& headquarters = *viewer.rules().all_objs.find_obj_with_id("pl0-0");
    // A replayed building is not finished when it appears; the 60 s run below gives it time to be
    // built.
    EXPECT_FALSE(headquarters.myconstruct->build);
    EXPECT_EQ(headquarters.self().name.substr(0, 6), "pl0-0-");
    // Two balances are shown for a player. The first is the 10000 at the start less the cost of
    // 2500, which gives 7500; the second is the 9000 recorded with the action less the same 2500,
    // which gives 6500. Player two has bought nothing, so both stay at 10000.
    EXPECT_EQ(viewer->replay.player_detailes(),
              (std::vector<std::string>{"One:7500 last money:6500", "Two:10000 last money:10000"}));
    ASSERT_TRUE(bench.run_until([&] { return viewer->replay.finished(); }, 5s));
    bench.run_for(60s);

    EXPECT_TRUE(headquarters.myconstruct->build);
    EXPECT_THAT(log, HasSubstr("دادهها با موفقیت بارگذاری شدند!"));
    EXPECT_THAT(log, HasSubstr(R"(Mode: explode_obj, Data: {"owner":"p2","uid":"pl0-0"})"));
    EXPECT_THAT(log, HasSubstr("Mode: 99, Data: {"));
    EXPECT_THAT(log, HasSubstr("chat:"));
    EXPECT_THAT(log, HasSubstr("action end"));
    ASSERT_GE(clock.size(), 2u);
    // The clock starts from the full 600 s, so its first text, one second in, is 9:59.
    EXPECT_EQ(clock[0], "9:59");
    EXPECT_EQ(clock[1], "9:58");
}

// The building before an action that does not read is raised; the playback ends at that action, so the chat
// line after it is not played.
TEST_F(hand_made_replays, play_up_to_an_action_that_does_not_read) {
    write(true);
    auto file = json_fields::json::parse(std::ifstream(folder / replay_file_name));
    auto& actions = file["list_data_act"];
    // Goes between the headquarters and the explosion, with a date between theirs to keep the list
    // in order of time. The log counts actions from 0, so it names this one action 1.
    actions.insert(actions.begin() + 1,
                   R"({"date_act":"2026-01-01 10:00:02.500","data_mode":0,"data":"oops"})");
    std::ofstream(folder / replay_file_name) << file.dump();
    std::string said;
    viewer->replay.on_chat_line.subscribe(*this, [&](const strct_chat_msg& line) { said = line.MsgText; });
    viewer->replay.start(folder);
    ASSERT_TRUE(bench.run_until([&] { return viewer->replay.finished(); }, 10s));
    // The chat line is dated 1.5 s after the unreadable action, so these 3 s would let it through
    // if the playback were still running.
    bench.run_for(3s);
    EXPECT_TRUE(viewer.rules().all_objs.find_obj_with_id("pl0-0"));
    EXPECT_EQ(viewer.rules().all_objs.find_obj_with_id("pl0-0")->self().name.substr(0, 6), "pl0-0-");
    EXPECT_TRUE(viewer.rules().all_objs.find_obj_with_id("pl0-0")->self().name.ends_with("-p1"));
    EXPECT_THAT(log, HasSubstr("action 1: "));
    EXPECT_THAT(log, testing::Not(HasSubstr("action end")));
    EXPECT_EQ(said, "");
}

// A recording holds what computer players did; none is made to play again beside it.
TEST_F(hand_made_replays, make_no_computer_players) {
    const date_time start = *parse_date_time("2026-01-01 10:00:00");
    std::ofstream(folder / replay_file_name)
        << write_replay({.room_id = "r",
                         .start_time = start,
                         .players = {{.netid = "p1", .name = "One", .teamtag = "team0"},
                                     {.nm_spawn = 1, .netid = "(ai)1", .name = "Bot", .teamtag = "team1"}}});
    viewer->replay.start(folder);
    ASSERT_TRUE(bench.run_until([&] { return viewer->myplctrl() != nullptr; }));
    // Leaves a computer player a whole minute in which it could have built something, if one had
    // been made.
    bench.run_for(60s);
    EXPECT_FALSE(viewer.rules().computer_player("(ai)1"));
    EXPECT_TRUE(viewer.rules().all_objs.buildings().empty());
}

TEST_F(hand_made_replays, play_nothing_without_commands_or_when_told_not_to) {
    for (const bool with_actions : {false, true}) {
        write(with_actions);
        // The first round has no commands and leaves dont_act off, and the second has commands and
        // turns it on, so each cause is tested alone.
        viewer->replay.dont_act = with_actions;
        viewer->replay.start(folder);
        ASSERT_TRUE(bench.run_until([&] { return viewer->replay.finished(); }));
        // The last command lies 4 s after the start, so a building that was raised after all would
        // show by now.
        bench.run_for(5s);
        EXPECT_TRUE(viewer.rules().all_objs.buildings().empty());
        viewer->return_to_menu();
        bench.run_for(1s);
    }
    EXPECT_THAT(log, HasSubstr("No actions found in list_data_act."));
}

TEST_F(hand_made_replays, refuse_a_file_without_its_list_of_commands) {
    // The list is missing here, not empty: start must throw and log the reason instead of
    // finishing with nothing played.
    std::ofstream(folder / replay_file_name)
        << R"({"RoomId":"r","startTime":"2026-01-01 10:00:00","all_players":[{"netid":"p1"}]})";
    EXPECT_THAT([&] { viewer->replay.start(folder); },
                testing::ThrowsMessage<replay_error>(HasSubstr("list_data_act")));
    EXPECT_THAT(log, HasSubstr("Failed to load room data or list_data_act is null."));
    EXPECT_FALSE(viewer->setup.game_ready);
}

} // namespace
} // namespace vx
