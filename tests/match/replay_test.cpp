#include "protocol/replay.h"

#include <fstream>

#include "core/objects/strct_obj_base.h"
#include "support/battle.h"
#include "support/online_bench.h"
#include "support/scratch_folder.h"

namespace vx {
namespace {

using testing::HasSubstr;

struct replays : testing::Test, trackable {
    static auto buildings_of(online_bench::player& device) {
        std::vector<std::tuple<std::string, std::string, float, float>> found;
        for (auto* each : device.rules().all_objs.buildings()) {
            const vec3 at = each->self().position();
            found.emplace_back(each->uid.id, each->uid.owner, at.x, at.z);
        }
        return found;
    }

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
    viewer->replay.fast_mode();
    bench.run_for(2s);
    EXPECT_FALSE(viewer->replay.finished());
    ASSERT_TRUE(bench.run_until([&] { return viewer->replay.finished(); }, 6s));

    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(buildings_of(viewer), played);
    EXPECT_EQ(std::pair(viewer->match.room.players[0].money, viewer->match.room.players[1].money), money);
    EXPECT_EQ(said, "gg");

    viewer->return_to_menu();
    bench.run_for(1s);
    EXPECT_EQ(viewer.home.time_scale, 1);
    EXPECT_FALSE(viewer->match.its_replay);
}

TEST_F(replays, a_bad_file_gives_a_clear_error_and_loads_nothing) {
    const auto error = [&] {
        try {
            a->replay.start(folder);
        } catch (const replay_error& fault) {
            return std::string(fault.what());
        }
        return std::string("none");
    };
    EXPECT_THAT(error(), HasSubstr("فایل یافت نشد"));
    std::ofstream(folder / replay_file_name) << "{\"RoomId\": ";
    EXPECT_THAT(error(), HasSubstr("battle_data.txt cannot be played"));
    std::ofstream(folder / replay_file_name) << write_replay({.players = {{.nm_country = 40}}});
    EXPECT_THAT(error(), HasSubstr("faction"));
    EXPECT_FALSE(a->setup.game_ready);
}

} // namespace
} // namespace vx
