// Each developer scene, opened in the real app as `--scene` opens it, with its probes at work.
#include <fstream>

#include <gmock/gmock.h>

#include "app/app.h"
#include "core/content/catalogue.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "devtest/collision_probes.h"
#include "devtest/developer_scenes.h"
#include "devtest/frame_probes.h"
#include "devtest/missile_probes.h"
#include "devtest/money_probes.h"
#include "devtest/movement_probes.h"
#include "devtest/probe_line.h"
#include "devtest/store_probes.h"
#include "engine/device/device_info.h"
#include "engine/device/http_client.h"
#include "engine/graphics/shapes.h"
#include "engine/log.h"
#include "engine/navigation/navigation.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "online/online_services.h"
#include "online/startup_sequence.h"
#include "units/ground/gunit_movement.h"
#include "units/weapons/homing_missile.h"
#include "units/weapons/missile_move.h"

namespace vx {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Runs the app without a display and steps it by hand, 0.05 seconds to a frame. Log lines are kept
// from before the scenes are defined, errors in one list and the rest in the other. lines is
// declared after game and so goes first, which ends the subscription before the app is destroyed.
struct developer_scenes : testing::Test {
    developer_scenes() {
        game.world().service<log_stream>().on_line.subscribe(
            lines, [this](log_level level, std::string_view line) {
                (level == log_level::error ? errors : log).emplace_back(line);
            });
        define_developer_scenes(game.world());
    }

    // Runs at least two frames, so that a scene that loads at once has still been run a little,
    // and stops waiting after 20. The name has to be one that developer_scene knows.
    void open(std::string_view name) {
        game.world().scenes().load(*developer_scene(name));
        for (int frame = 0; frame < 20 && (game.world().scenes().loading() || frame < 2); ++frame)
            game.frame(0.05f);
        ASSERT_FALSE(game.world().scenes().loading());
    }

    // Waits for the replies in flight before each frame, so that what a scene fetches does not
    // depend on how fast the machine is. One second is about 20 frames.
    void run_for(float seconds_to_run) {
        for (float passed = 0; passed < seconds_to_run; passed += 0.05f) {
            game.world().service<http_client>().wait_for_replies(std::chrono::seconds(10));
            game.frame(0.05f);
        }
    }

    // The scene must be open already; a missing probe ends the test with a message instead of a
    // null pointer.
    template <class T>
    T& probe() {
        auto* found = game.world().find<T>();
        if (!found)
            throw std::runtime_error("the scene has no such probe");
        return *found;
    }

    // Searches what was logged since the fixture was made, but not the errors. An earlier match
    // counts too, so a text that must be absent has to be checked before the step that logs it.
    bool logged(std::string_view text) const {
        return std::ranges::any_of(
            log, [text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    app game{{.display = display::none, .developer_name = "tester"}};
    trackable lines;
    std::vector<std::string> log, errors;
};

TEST_F(developer_scenes, every_name_opens_a_scene_and_runs) {
    for (const auto name : developer_scene_names()) {
        SCOPED_TRACE(name);
        // The scenes follow one another in the same app, so each opening after the first also
        // replaces a running scene.
        open(name);
        run_for(2);
        EXPECT_NE(game.world().find<pl_controller>(), nullptr);
    }
    EXPECT_FALSE(developer_scene("nothing"));
}

TEST_F(developer_scenes, movement_sends_every_tank_and_answers_the_path_queries) {
    open("movement");
    auto& tanks = probe<test_move_all_tank>();
    const vec3 goal = tanks.target->position();

    // Distances in the order in which the tanks are visited. The check after the run pairs them by
    // index, so it relies on the same four tanks coming in the same order.
    std::vector<float> before;
    game.world().each<gunit_movement>(
        [&](gunit_movement& tank) { before.push_back(glm::distance(tank.position(), goal)); });
    ASSERT_EQ(before.size(), 4u);
    tanks.run_all();
    // After these six seconds each tank must be more than 10 nearer to the goal than it was.
    run_for(6);
    EXPECT_TRUE(logged("ruuuun"));
    std::size_t i = 0;
    game.world().each<gunit_movement>([&](gunit_movement& tank) {
        EXPECT_LT(glm::distance(tank.position(), goal), before[i++] - 10) << "a tank did not go";
    });

    const auto lines_drawn = [&] {
        std::vector<color> tints;
        game.world().each<line_view>([&](line_view& line) { tints.push_back(line.tint); });
        return tints;
    };
    // Each key press is expected to add one line and take none away: F twice makes two more, and J
    // after that a third. The newest is looked for at the back.
    const auto before_f = lines_drawn().size();
    tanks.key_f();
    EXPECT_TRUE(logged("path exists"));
    EXPECT_TRUE(logged("chk path exist:True"));
    // F draws one green line, to a target with no way to it too; J draws only the nearest point's line.
    auto& far_target = game.world().create("far target");
    far_target.set_position(goal + vec3(0, 0, 5000));
    const handle<object> kept = tanks.target;
    tanks.target = far_target;
    tanks.key_f();
    EXPECT_TRUE(logged("chk path exist:False"));
    auto tints = lines_drawn();
    ASSERT_EQ(tints.size(), before_f + 2);
    EXPECT_EQ(tints.back(), probe_colors::green);
    tanks.target = kept;
    tanks.key_j();
    tints = lines_drawn();
    ASSERT_EQ(tints.size(), before_f + 3);
    EXPECT_EQ(tints.back(), probe_colors::green);
    // No tank stands within 4 of a point far out at sea, and a tank's own place is taken.
    EXPECT_FALSE(tanks.check_pos_obstacle(goal + vec3(0, 0, 2000)));
    bool near_a_tank = false;
    game.world().each<gunit_movement>(
        [&](gunit_movement& tank) { near_a_tank |= tanks.check_pos_obstacle(tank.position()); });
    EXPECT_TRUE(near_a_tank);

    auto& ways = *game.world().find<navigation>();
    const vec3 safe =
        tanks.find_safe_point(goal, test_move_all_tank::sample_radius, test_move_all_tank::attempts);
    EXPECT_TRUE(ways.nearest_point(safe, 0.5f, nav_area::ground));
    EXPECT_FALSE(tanks.check_pos_obstacle(safe));

    // The rings find a free ground point near a target on land, and nothing far out at sea.
    const vec3 ringed = tanks.find_point_on_rings(goal);
    EXPECT_TRUE(ways.nearest_point(ringed, 0.5f, nav_area::ground));
    EXPECT_LE(glm::distance(flat(ringed), flat(goal)), test_move_all_tank::sample_radius + 1);
    EXPECT_FALSE(logged("cant find any point"));
    const vec3 lost = goal + vec3(0, 0, 5000);
    // When no ring has ground, the given point comes back unchanged.
    EXPECT_EQ(tanks.find_point_on_rings(lost), lost);
    EXPECT_TRUE(logged("cant find any point"));

    auto& walker = probe<test_move>();
    EXPECT_LT(glm::distance(walker.position(), goal), 70.f);
}

TEST_F(developer_scenes, missiles_fly_in_a_ring_and_objects_go_after_five_seconds) {
    open("missiles");
    auto& ring = probe<test_all_missile>();
    ASSERT_FALSE(ring.all_missiles.empty());
    ring.count_missile = 4;
    // Without the input fields lunch has to work from the members set here.
    ring.inp_count = nullptr;
    ring.inp_nm = nullptr;
    ring.inp_circle = nullptr;
    ring.lunch();
    ASSERT_EQ(ring.made.size(), 4u);
    EXPECT_EQ(ring.shown_name, ring.all_missiles[0]->id);
    const vec3 centre = ring.target->position();
    // Missile i aims at point i of 4 on a circle of radius 20 round the target; heights are
    // ignored.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::distance(flat(ring.made[std::size_t(i)]->get<missile_move>()->flight.target_point),
                                  flat(circle_point(centre, 20, i, 4))),
                    0, 0.01f);

    ring.nm_missile = int(ring.all_missiles.size()) - 1;
    // At the last missile next stays put, and at the first prev does; neither wraps round.
    ring.next();
    EXPECT_EQ(ring.nm_missile, int(ring.all_missiles.size()) - 1);
    ring.nm_missile = 0;
    ring.prev();
    EXPECT_EQ(ring.nm_missile, 0);

    ring.nm_missile = 1;
    ring.create_obj();
    // Still four and not eight: the new batch takes the place of the old one in made.
    ASSERT_EQ(ring.made.size(), 4u);
    run_for(1);
    EXPECT_TRUE(std::ranges::all_of(ring.made, [](const handle<object>& each) { return bool(each); }));
    // The handles are checked at one second and again at six, on either side of the five-second
    // life.
    run_for(5);
    EXPECT_TRUE(std::ranges::none_of(ring.made, [](const handle<object>& each) { return bool(each); }));

    ring.nm_missile = 1000;
    ring.lunch();
    EXPECT_THAT(errors, Contains(HasSubstr("no missile number 1000")));
}

TEST_F(developer_scenes, the_homing_missile_turns_towards_the_target_and_bursts_near_it) {
    open("missiles");
    auto& probe_of = probe<test_all_missile>();
    probe_of.homing();
    ASSERT_EQ(probe_of.made.size(), 1u);
    const handle<object> missile = probe_of.made[0];
    const vec3 goal = probe_of.target->position();
    // Read now, because the missile is gone by the time the value is needed.
    const float focus = missile->get<HomingMissile>()->focusDistance;
    const auto facing_goal = [&] {
        // The cosine of the angle to the target: 1 is straight at it, and below 0.5 is more than
        // 60 degrees off.
        return glm::dot(missile->forward(), glm::normalize(goal - missile->position()));
    };
    const float at_first = facing_goal();
    EXPECT_LT(at_first, 0.5f) << "it should start side-on";
    run_for(0.5f);
    ASSERT_TRUE(missile);
    EXPECT_GT(facing_goal(), at_first);
    float last_distance = glm::distance(missile->position(), goal);
    for (int frame = 0; frame < 200 && missile; ++frame) {
        // Measured before the frame in which it may burst, so the last value can exceed the focus
        // distance by one frame's flight, for which 15 * 0.05 = 0.75 is allowed.
        last_distance = glm::distance(missile->position(), goal);
        game.frame(0.05f);
    }
    EXPECT_FALSE(missile);
    EXPECT_LT(last_distance, focus + 15 * 0.05f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(developer_scenes, explosions_fire_at_once_and_then_on_their_period) {
    open("explosions");
    std::vector<test_Explode*> all;
    game.world().each<test_Explode>([&](test_Explode& each) { all.push_back(&each); });
    ASSERT_EQ(all.size(), 2u);
    // Opening takes 20 frames at most, which is one second, so the scene has run for less than the
    // 8 seconds at which the slower one would fire a third time.
    run_for(6.9f);
    EXPECT_EQ(all[0]->fired, 3); // at 0, 3 and 6 seconds
    EXPECT_EQ(all[1]->fired, 2); // at 0 and 4
}

TEST_F(developer_scenes, collisions_log_the_overlap_the_timings_and_place_a_ship) {
    open("collisions");
    EXPECT_TRUE(logged("AreBoxesColliding: True"));
    run_for(8);
    EXPECT_TRUE(logged("FunctionA Time: "));
    EXPECT_TRUE(logged("FunctionB Time: "));
    EXPECT_GE(probe<test_distance_colider>().ships_placed, 1);
}

TEST_F(developer_scenes, money_loses_no_change_of_a_hundred_threads) {
    open("money");
    EXPECT_TRUE(logged("هیچ تداخلی رخ نداده است. مقدار پول نهایی صحیح است."));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(std::ranges::count_if(log, [](const std::string& line) { return line.starts_with("پول "); }),
              100);
    auto& money = probe<test_money>();
    // A lost change depends on how the threads happen to meet, so one good round proves little and
    // more are run.
    for (int round = 0; round < 5; ++round)
        EXPECT_TRUE(money.run_threads());

    auto& player = *game.world().find<pl_controller>();
    const int before = player.money.get_safe_money();
    probe<test_ch>().add_p();
    EXPECT_EQ(player.money.get_safe_money(), before + 1000);
}

TEST_F(developer_scenes, store_times_the_store_merges_the_translation_and_asks_for_a_record) {
    const auto& profile = game.world().service<device_info>().profile_folder;
    // The files must be there before the scene opens, because it searches as it starts. It should
    // find the two text files, one of them in a sub-folder, and pass over notes.md.
    std::filesystem::create_directories(profile / "all_match" / "old");
    std::ofstream(profile / "all_match" / "old" / "match_7.txt") << "room ir_vs_us";
    std::ofstream(profile / "all_match" / "match_8.txt") << "room ch_vs_ru";
    std::ofstream(profile / "all_match" / "notes.md") << "room";

    open("store");
    EXPECT_TRUE(logged("زمان ذخیرهسازی: "));
    EXPECT_TRUE(logged("زمان خواندن یک کلید: "));
    EXPECT_EQ(probe<chk_all_game>().found.size(), 2u);
    auto& search = probe<chk_all_game>();
    search.sample = "ir_vs";
    search.Starter();
    // One and not three: a new search does not add to what the last one found.
    ASSERT_EQ(search.found.size(), 1u);
    EXPECT_EQ(search.found[0].filename(), "match_7.txt");
    search.folderPath = profile / "missing";
    search.Starter();
    EXPECT_THAT(errors, Contains(HasSubstr("The specified folder does not exist: ")));

    EXPECT_TRUE(logged("ترجمه انجام شد! فایل خروجی در: "));
    std::ifstream merged(profile / "texts_fa.txt");
    const std::string text{std::istreambuf_iterator<char>(merged), {}};
    EXPECT_THAT(text, HasSubstr("msgid \"Play\"\nmsgstr \"بازی\"\n"));
    EXPECT_THAT(text, HasSubstr("msgid \"Settings\"\nmsgstr \"تنظیمات\"\n"));
    // A text without a translation stays in the file with an empty one.
    EXPECT_THAT(text, HasSubstr("msgid \"Quit\"\nmsgstr \"\"\n"));
    EXPECT_THAT(text, testing::Not(HasSubstr("old")));

    // Without an account the test script refuses.
    run_for(3);
    // finished tells that the request is over, not that it went well; without a record pl stays
    // empty.
    EXPECT_TRUE(probe<testjsno>().finished);
    EXPECT_FALSE(probe<testjsno>().pl);
}

TEST_F(developer_scenes, store_fetches_the_servers_picture_and_says_when_there_is_none) {
    open("store");
    run_for(1);
    EXPECT_THAT(errors, Contains(HasSubstr("Failed to download image: ")));

    // The first failure would otherwise still be in the list when the second opening is checked.
    errors.clear();
    const auto downloads = game.world().service<device_info>().profile_folder / "server" / "downloads";
    std::filesystem::create_directories(downloads);
    // Only the first bytes of a PNG, enough to see that the file was served.
    std::ofstream(downloads / "news.png", std::ios::binary) << "\x89PNG\r\n";
    open("store");
    run_for(1);
    EXPECT_THAT(errors, testing::Not(Contains(HasSubstr("Failed to download image: "))));
}

TEST_F(developer_scenes, store_downloads_the_signed_in_players_record) {
    auto& online = game.world().service<online_services>();
    // The scene asks for the signed-in player's record, so the start-up has to finish before it
    // opens.
    online.startup.chksingup();
    online.startup.get_all_req();
    for (int frame = 0; frame < 100 && online.startup.running(); ++frame) {
        game.world().service<http_client>().wait_for_replies(std::chrono::seconds(30));
        game.frame(0.1f);
    }
    ASSERT_TRUE(online.startup.all_data_recived);
    open("store");
    auto& record = probe<testjsno>();
    for (int frame = 0; frame < 50 && !record.finished; ++frame)
        run_for(0.1f);
    ASSERT_TRUE(record.pl);
    EXPECT_EQ(record.pl->username, online.host.account_id());

    record.pl.reset();
    // post must clear finished straight away, or the loop below would end before the reply came
    // and find pl empty.
    record.post();
    for (int frame = 0; frame < 50 && !record.finished; ++frame)
        run_for(0.1f);
    ASSERT_TRUE(record.pl) << "the form asks for the same record";
    EXPECT_EQ(record.pl->username, online.host.account_id());
}

TEST_F(developer_scenes, frame_rate_shows_its_average) {
    open("frame_rate");
    run_for(1);
    auto& fps = probe<advanced_fps>();
    // Frames of 0.05 seconds make 20 a second, whatever the machine's speed, so the text can be
    // compared exactly.
    EXPECT_EQ(fps.shown, "20 FPS");
    EXPECT_EQ(fps.minfps, 20);
    EXPECT_EQ(probe<test_internet>().shown.empty(), false);
    EXPECT_EQ(probe<test_flag>().copies.size(), 5u);
}

} // namespace
} // namespace vx
