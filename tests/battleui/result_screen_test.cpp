// The results that a play script cannot bring about.

#include "battleui/adverts.h"
#include "battleui/played_battle.h"
#include "battleui/ui_mngr.h"
#include "core/safe_calculator.h"
#include "engine/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "match/scenes.h"

namespace vx {
namespace {

struct result_screens : played_battle {
    player_model& me() { return sv().match.room.players[0]; }
    int stored_xp() { return home().service<safeCalculator>().GetInt("xp", 0); }
};

TEST_F(result_screens, a_match_that_never_began_shows_zeros) {
    play({"set xp 500", "battle ir,us rated"});
    // Three buildings would be worth 300 experience if the match counted; the script below checks
    // that this number is not shown.
    me().building_created = 3;
    sv().end_match({result_code::never_started});
    play({"wait-for back_to_main", "audit", "expect-no \"300 تجربه\"", "expect report",
          "expect-no video_double", "expect \"مجموع تجربه: 500\""});
    EXPECT_EQ(stored_xp(), 500);
}

TEST_F(result_screens, lost_experience_is_stored_but_never_shown_below_zero_or_doubled) {
    play({"set xp 100", "battle ir,us rated"});
    // Each lost building costs 50, so five take 250 from the stored 100. The store keeps -150,
    // while the total on the screen stops at 0.
    me().ownerbuilding_xplode = 5;
    sv().end_match({result_code::defeat});
    play({"wait-for back_to_main", "expect \"-250 تجربه\"", "expect \"مجموع تجربه: 0\"",
          "expect-no video_double"});
    EXPECT_EQ(stored_xp(), -150);
    // Every experience text is the bare number before " تجربه".
    std::vector<std::string> texts;
    // A std::function, because the lambda has to call itself by name to go down the widget tree.
    const std::function<void(const ui::widget&)> gather = [&](const ui::widget& at) {
        if (const auto* text = dynamic_cast<const ui::label*>(&at); text && text->text().ends_with(" تجربه"))
            texts.push_back(text->text());
        for (const auto& child : at.children())
            gather(*child);
    };
    gather(home().service<ui::canvas>().tree());
    EXPECT_THAT(texts, testing::IsSupersetOf({"-250 تجربه", "0 تجربه"}));
}

TEST_F(result_screens, the_exit_penalty_is_shown_and_left_for_the_back_end_to_book) {
    // The screen shows 900 - 300 = 600, but the store must still hold 900, or the penalty would be
    // taken twice once the back end books it.
    play({"set xp 900", "set total_xp_exit -300", "battle ir,us rated"});
    sv().end_match({result_code::lost_connection});
    play({"wait-for back_to_main", "audit", "expect \"مجموع تجربه: 600\""});
    EXPECT_EQ(stored_xp(), 900);
}

TEST_F(result_screens, an_unrated_win_adds_to_nothing) {
    play({"set xp 900", "set wincount 76", "set pomlint_reward 0", "battle ir,us"});
    // These buildings would earn experience in a rated match; here the stored 900 and the win
    // count of 76 must both stay.
    me().building_created = 3;
    sv().end_match({result_code::victory});
    play({"wait-for back_to_main 7", "expect \"76\"", "expect-no players"});
    EXPECT_EQ(stored_xp(), 900);
}

TEST_F(result_screens, the_last_rank_has_no_next_and_a_video_counts_once) {
    // Enough experience for the last rank, so the line with the difference to the next one has to
    // be absent.
    play({"set xp 40000000", "battle ir,us rated"});
    me().building_created = 1;
    sv().end_match({result_code::victory});
    play({"wait-for video_double", "audit", "expect-no \"اختلاف\""});
    // The win earns 100 for one building and the first reward adds the same again, giving 200. The
    // second reward must add nothing, or the total would end in 300.
    home().service<adverts>().on_reward();
    home().service<adverts>().on_reward();
    EXPECT_EQ(stored_xp(), 40'000'200);
    play({"expect \"فقط یکبار مجاز\""});
}

TEST_F(result_screens, loading_a_scene_from_the_end_panel_hides_its_buttons_and_tells_its_progress) {
    play({"battle ir,us rated"});
    sv().end_match({result_code::defeat});
    play({"wait-for back_to_main"});
    // Called directly and checked at once, while the load still stands at 0%. The wait at the end
    // then lets the load finish and proves that the menu is really reached.
    home().find<ui_mngr>()->loadingprp(menu_scene);
    play({"expect-no back_to_main", "expect-no video_double", "expect \"در حال بارگذاری... 0%\""});
    EXPECT_TRUE(game.wait_until([&] { return home().scenes().current() == menu_scene; }, 5));
}

} // namespace
} // namespace vx
