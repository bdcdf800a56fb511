/*
 * Starts short scripted battles and checks what surrounds the fight: weather effects, music,
 * ground objects and drawn circles. Each test calls play(), changes a stored setting, a score or
 * the room, and then looks up the resulting objects through home(). The weather and circle tests
 * let 0.1 seconds of game time pass before they look, while the music and ground tests read the
 * result straight after the call that changes it.
 */
#include "battleui/ambience/add_circles.h"
#include "battleui/ambience/ground_ctrl.h"
#include "battleui/ambience/lightning.h"
#include "battleui/ambience/music_mngr.h"
#include "battleui/ambience/weather_ctrl.h"
#include "battleui/played_battle.h"
#include "core/safe_calculator.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/shapes.h"

namespace vx {
namespace {

using ambience = played_battle;

TEST_F(ambience, the_weather_follows_the_settings_and_a_bad_number_gives_none) {
    play({"battle ir,us"});
    const struct {
        int active;
        float number;
        std::string effect;
        bool lightning = false;
    } cases[] = {{1, 0, "breeze"}, {1, 2.9f, "rain", true}, {0, 2, ""}, {1, 4, "sandstorm"}, {1, 5, ""},
                 {1, -1, ""},      {1, 1e30f, ""}};
    // The cases share one battle, so each also shows that the effect of the case before is gone.
    // 2.9 still gives the rain of number 2, and 1e30 is far outside the range of an int.
    for (const auto& each : cases) {
        player().settings.set_chksum("active_weather", each.active);
        player().settings.set_chksum("weather", each.number);
        game.wait(0.1f);
        const auto* emitter = home().find<weather_ctrl>()->self().get_in_children<effect_emitter>();
        EXPECT_EQ(emitter ? emitter->name : "", each.effect) << each.number;
        EXPECT_EQ(bool(home().find<Lightning>()), each.lightning) << each.number;
    }
}

TEST_F(ambience, a_veterans_music_changes_with_a_clear_lead_and_back_with_a_clear_deficit) {
    play({"battle ir,us", "set xp 1499999"});
    const auto pro_after = [&](float damage, const char* victim) {
        player().scores.set_damage_result(damage, victim);
        return home().find<music_mngr>()->music_mode == music_mngr::music_mode_enum::promusic;
    };
    EXPECT_FALSE(pro_after(1500, "player1"));
    play({"set xp 1500000", "set music_pro 1"});
    EXPECT_FALSE(pro_after(100, "player1"));
    play({"set music_pro 0"});
    EXPECT_FALSE(pro_after(600, "player0"));
    // The lead stood at 1500 + 100 - 600 = 1000, which is not yet enough; 1001 is. The next hit
    // brings it to 1001 - 2001 = -1000, which still keeps the music, and one more point ends it.
    EXPECT_TRUE(pro_after(1, "player1"));
    EXPECT_TRUE(pro_after(2001, "player0"));
    EXPECT_FALSE(pro_after(1, "player0"));
}

TEST_F(ambience, the_ground_layout_is_the_first_and_its_objects_follow_the_room_size) {
    home().service<safeCalculator>().set_chksum("ground", 3);
    play({"battle ir,us"});
    EXPECT_EQ(player().settings.GetInt("ground", -1), 0);
    auto& layout = *home().find<ground_ctrl>();
    object &two = home().create("two"), &more = home().create("more"), &other = home().create("other");
    // Two layouts, each with a list for a room of two and a list for other sizes.
    layout.all_ground = {{{two}, {more}}, {{other}, {other}}};
    auto& seats = sv().match.room.players;
    const auto played = seats;
    for (const auto& [size, two_on, more_on] : {std::tuple{2, true, false},
                                                {3, false, true},
                                                {4, false, true},
                                                {1, false, true},
                                                {0, false, false}}) {
        seats.resize(size);
        // Switched on again in every round, so that finding it off proves that set_ground() did
        // it.
        other.set_active(true);
        layout.set_ground();
        EXPECT_EQ(two.active(), two_on) << size;
        EXPECT_EQ(more.active(), more_on) << size;
        EXPECT_FALSE(other.active()) << size;
    }
    // The running battle gets its real players back.
    seats = played;
}

TEST_F(ambience, a_keyed_circle_lies_flat_around_its_object_with_the_stored_radius) {
    play({"battle ir,us", "set ru_information_shower_radius 100"});
    object& holder = home().create("holder");
    holder.set_position({12, 0, -7});
    holder.add<add_circles>("ru_information_shower_radius");
    object& plain = home().create("plain");
    plain.add<add_circles>("");
    game.wait(0.1f);
    ASSERT_EQ(holder.children().size(), 1u);
    const object& circle = *holder.children().front();
    const auto& ring = *circle.get<DrawRadiusAroundTurret>();
    EXPECT_EQ(ring.xRadius, 100);
    EXPECT_EQ(ring.yRadius, 100);
    EXPECT_EQ(ring.line->points.size(), 51u);
    EXPECT_LT(glm::distance(circle.position(), vec3(12, 0, -7)), 1e-4f);
    EXPECT_LT(glm::distance(circle.rotation() * axis::up, -axis::up), 1e-4f) << "a half turn about x";
    EXPECT_TRUE(plain.children().empty()) << "no key, no circle";
}

} // namespace
} // namespace vx
