/*
 * Takes the protocol's formats through round trips and refusals: gzip with a bound on its output,
 * date-times, records as JSON, and replay files. Each one is written and read back, then given
 * input that it must turn down. The gzip, date and record readers refuse with an empty result.
 * read_replay throws a replay_error for a file that it cannot read, but keeps a single bad action
 * in the list along with its fault.
 */
#include "protocol/gzip.h"
#include "protocol/json.h"
#include "protocol/replay.h"

#include <gmock/gmock.h>

namespace vx {
namespace {

using namespace std::chrono_literals;

TEST(gzip, unpacks_up_to_the_bound_and_no_further) {
    const bytes data(100'000, 7);
    bytes stream = gzip(data);
    EXPECT_EQ(gunzip(stream, data.size()), data);
    // The bound is inclusive, and output that is one byte too long is refused whole rather than
    // cut to 99,999 bytes.
    EXPECT_FALSE(gunzip(stream, data.size() - 1));
    // Zero bytes fit a bound of 0, so this is an empty success and not a refusal.
    EXPECT_EQ(gunzip(gzip({}), 0), bytes{});
    // A gzip stream ends with a trailer, so without its last byte it is incomplete although all
    // the data would fit.
    stream.pop_back();
    EXPECT_FALSE(gunzip(stream, data.size()));
    EXPECT_FALSE(gunzip({}, data.size()));
}

TEST(date_time, reads_what_it_writes_and_nothing_else) {
    const date_time time(1'709'229'909'050ms);
    EXPECT_EQ(format_precise_date_time(time), "2024-02-29 18:05:09.050");
    EXPECT_EQ(parse_date_time("2024-02-29 18:05:09.050"), time);
    // The plain format drops the fraction, so the 50 ms are lost on the way back.
    EXPECT_EQ(parse_date_time(format_date_time(time)), time - 50ms);
    // 2023 has no 29 February and hours end at 23, so the calendar is checked as well as the
    // pattern.
    for (const char* text : {"", "2023-02-29 18:05:09", "2024-02-29 24:00:00", "2024/02/29 18:05:09"})
        EXPECT_FALSE(parse_date_time(text)) << text;
}

TEST(record_json, room_survives_and_wrong_kinds_are_refused) {
    const room_model room{.room_id = "r", .max_player = 2, .players = {{.name = "علی", .damage = -1.5f}}};
    const auto read = from_json<room_model>(to_json(room));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->players.at(0).name, "علی");
    EXPECT_EQ(read->players.at(0).damage, -1.5f);
    EXPECT_TRUE(from_json<room_model>(R"({"winner":null,"other":1})"));
    for (const char* text : {"{", "[]", R"({"max_player":70000})", R"({"players":[{"xp":"1"}]})"})
        EXPECT_FALSE(from_json<room_model>(text)) << text;
}

std::string file_with(const std::string& actions) {
    return R"({"RoomId":"r","startTime":"2026-01-01 10:00:00","all_players":[{"netid":"a"}],"list_data_act":[)" +
           actions + "]}";
}

TEST(replay, reads_the_nested_form_and_writes_it_back) {
    // Each action is a JSON string that holds an object, whose data is a JSON string again, hence
    // the quotes escaped twice.
    const replay first = read_replay(file_with(
        R"("{\"date_act\":\"2026-01-01 10:00:02.500\",\"data_mode\":0,\"data\":\"{\\\"pos\\\":{\\\"z\\\":4}}\"}",)"
        R"("{\"date_act\":\"2026-01-01 10:00:03\",\"data_mode\":5,\"data\":\"anything\"}",)"
        R"("{\"date_act\":\"2026-01-01 10:00:04\",\"data_mode\":99,\"data\":\"{\\\"MsgText\\\":\\\"hi\\\"}\"}")"));
    // The second round reads what write_replay made of the first, so one set of checks covers both
    // directions.
    for (const replay& match : {first, read_replay(write_replay(first))}) {
        ASSERT_EQ(match.actions.size(), 3u);
        EXPECT_EQ(match.actions[0].date_act - match.start_time, 2500ms);
        EXPECT_EQ(std::get<buiding_strc>(match.actions[0].data).pos.z, 4);
        // The data of this action is not JSON, yet it neither fails nor stops the action after it
        // from being read.
        EXPECT_EQ(match.actions[1].data_mode, data_str_replay::explode_obj);
        EXPECT_EQ(std::get<strct_chat_msg>(match.actions[2].data).MsgText, "hi");
    }
}

// An action that does not read keeps its fault and, where it reads, its time; the file still reads.
TEST(replay, an_action_that_does_not_read_keeps_what_is_wrong_with_it) {
    const replay match =
        read_replay(file_with(R"("{\"date_act\":\"2026-01-01 10:00:03\",\"data\":\"{\\\"cost\\\":1e20}\"}",)"
                              R"("{\"date_act\":\"soon\"}")"));
    ASSERT_EQ(match.actions.size(), 2u);
    EXPECT_THAT(match.actions[0].fault, testing::HasSubstr(R"(action 0: "cost" is not in range)"));
    // The fault lies inside data, so date_act is still read: 10:00:03 less the start at 10:00:00.
    EXPECT_EQ(match.actions[0].date_act - match.start_time, 3s);
    EXPECT_TRUE(match.actions[0].timed);
    EXPECT_THAT(match.actions[1].fault, testing::HasSubstr("action 1: "));
    EXPECT_FALSE(match.actions[1].timed);
}

TEST(replay, bad_file_says_what_is_wrong) {
    const std::pair<std::string, const char*> cases[] = {
        {"{\n  oops", "line 2"},
        {"{}", "all_players"},
        {R"({"all_players":[{}],"startTime":"soon"})", "startTime"},
    };
    for (const auto& row : cases)
        EXPECT_THAT([&] { read_replay(row.first); },
                    testing::ThrowsMessage<replay_error>(testing::HasSubstr(row.second)));
}

} // namespace
} // namespace vx
