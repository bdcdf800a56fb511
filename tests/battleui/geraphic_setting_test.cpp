/*
 * Works the settings panel on an in-memory store, a plain picture and a mixer, and compares what
 * is stored, what is applied and what the toggles show. A first run picks values from the device's
 * memory; later choices are written to the store, and initilize_setting applies the stored values
 * again. Several tests change the store or the picture behind the panel's back, so that the next
 * apply shows which of the two it follows.
 */
#include "battleui/settings/geraphic_setting.h"
#include "battleui/settings/settings_view.h"

#include <optional>

#include <gtest/gtest.h>

#include "core/safe_calculator.h"
#include "engine/audio/mixer.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_info.h"
#include "engine/device/preference_store.h"
#include "engine/graphics/environment.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "online/online_services.h"
#include "support/battle.h"
#include "support/screen.h"

namespace vx {
namespace {

// A device, and a settings panel whose toggles the settings show their values through.
struct device_with_memory {
    // The order matters: the services are provided before the settings are built on the world, and
    // the camera flag and toggles are set before set_first_setting, which applies the values and
    // shows them through those toggles.
    explicit device_with_memory(int megabytes, bool camera_effects = true)
        : info{.memory_megabytes = megabytes} {
        game.provide(store);
        game.provide(info);
        game.provide(picture);
        game.provide(sound);
        made.emplace(game);
        settings.must_set_in_cam = camera_effects;
        settings.toggle_reset = &reset;
        settings.toggle_bloom = &bloom;
        settings.toggle_beutify = &beauty;
        settings.toggle_post = &post;
        settings.toggle_post_pro = &post_pro;
        settings.toggle_weather = &weather;
        settings.toggle_dust = &dust;
        settings.set_first_setting();
    }

    memory_preferences preferences;
    safeCalculator store{preferences, "device"};
    device_info info;
    graphics_options picture;
    mixer sound;
    world game;
    ui::toggle reset{"reset", ""}, bloom{"bloom", ""}, beauty{"beauty", ""}, post{"post", ""},
        post_pro{"post_pro", ""}, weather{"weather", ""}, dust{"dust", ""};
    // Declared after the services and toggles that it uses, so it is destroyed before them.
    std::optional<geraphic_setting> made;
    geraphic_setting& settings = *made;
};

TEST(geraphic_setting, first_run_follows_the_memory) {
    // The sizes stand at the edges of the steps: 2500 still gets quality 0 and 2501 gets 2, while
    // 4000 gets 3 and 4001 gets 5.
    for (const auto& [megabytes, quality] :
         {std::pair(2500, 0), {2501, 2}, {3000, 2}, {4000, 3}, {4001, 5}}) {
        const device_with_memory device(megabytes);
        const int effects = quality > 0;
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(device.store.GetInt("quality", -1), quality) << megabytes;
        for (const char* key : {"post", "active_weather", "dust"})
            EXPECT_EQ(device.store.GetInt(key, -1), effects) << megabytes << key;
        EXPECT_EQ(device.picture.beauty, effects == 1);
        // Post level 1 is the beauty filter alone; post-processing proper starts with level 2.
        EXPECT_FALSE(device.picture.post_effects);
        EXPECT_EQ(device.beauty.value(), effects == 1);
        EXPECT_EQ(device.reset.value(), effects == 0);
        EXPECT_EQ(device.sound.volume(bus::music), 1);
        EXPECT_EQ(device.store.GetInt("setting_set", 0), 1);
        EXPECT_EQ(device.store.GetFloat("speedtouch", 0), 100);
        EXPECT_TRUE(device.picture.vertical_sync);
    }
}

TEST(geraphic_setting, choices_reach_picture_and_sound_and_outlive_the_run) {
    device_with_memory device(8000);
    device.settings.changegraphicsetting(4);
    device.settings.change_post(3);
    device.settings.OnVSyncToggleChanged(false);
    device.settings.seteffectvol(0.25f);

    // Wiping the picture and raising the volume means that what is checked below can have come
    // only from the store.
    device.picture = {};
    device.sound.set_volume(bus::effects, 1);
    // A second settings object on the same world stands for the next scene. It is given no
    // toggles, so applying the settings has to work without them.
    geraphic_setting next_scene(device.game);
    next_scene.must_set_in_cam = true;
    next_scene.initilize_setting();
    // The device has no level 4: the next lower one is what it set, and what is kept.
    EXPECT_EQ(device.store.GetInt("quality", -1), 3);
    // The picture's number is not the stored one: level 3 in the store arrives here as 2.
    EXPECT_EQ(device.picture.quality, 2);
    EXPECT_TRUE(device.picture.post_effects && device.picture.post_profile == 1 && !device.picture.beauty);
    EXPECT_FALSE(device.picture.vertical_sync);
    EXPECT_EQ(device.picture.frame_rate, 60);
    EXPECT_EQ(device.sound.volume(bus::effects), 0.25f);
}

TEST(geraphic_setting, the_coordinator_asks_for_120_frames_until_the_settings_are_applied) {
    device_with_memory device(8000);
    device.settings.OnVSyncToggleChanged(false);
    app_lifecycle lifecycle;
    device.game.provide(lifecycle);
    test_content().provide_to(device.game);
    online_services online(device.game, {});
    // Building the coordinator is what raises the frame rate to 120 and keeps the screen on. It
    // does not touch the stored choice, so applying the settings brings back 60.
    const server_base coordinator(device.game);
    EXPECT_EQ(device.picture.frame_rate, 120);
    EXPECT_TRUE(lifecycle.keep_screen_on);
    device.settings.initilize_setting();
    EXPECT_EQ(device.picture.frame_rate, 60);
}

TEST(geraphic_setting, the_post_toggle_of_the_level_in_use_switches_post_processing_off) {
    device_with_memory device(8000);
    device.settings.change_post(2);
    EXPECT_TRUE(device.post.value() && !device.reset.value() && device.picture.post_effects);
    // Choosing the level already in use counts as switching it off. It falls to level 0 and not to
    // level 1, which is why the beauty filter must be off as well.
    device.settings.change_post(2);
    EXPECT_EQ(device.store.GetInt("post", -1), 0);
    EXPECT_TRUE(device.reset.value() && !device.post.value());
    EXPECT_FALSE(device.picture.post_effects || device.picture.beauty);
}

TEST(geraphic_setting, reset_at_a_level_stores_level_0_and_turns_only_the_bloom_toggle_off) {
    device_with_memory device(8000);
    device.settings.change_post(3);
    device.settings.change_bloom();
    ASSERT_TRUE(device.picture.bloom && device.bloom.value());
    // With a post level in use, reset stores level 0 but leaves bloom stored as 1, although its
    // toggle goes off. Switching bloom off in the store takes a reset at level 0, as in the next
    // test.
    device.settings.reset_post();
    EXPECT_EQ(device.store.GetInt("post", -1), 0);
    EXPECT_EQ(device.store.GetInt("bloom", -1), 1);
    EXPECT_FALSE(device.bloom.value());
    // What runs stays until the settings are next applied.
    EXPECT_TRUE(device.picture.bloom && device.picture.post_effects && device.post_pro.value());
}

TEST(geraphic_setting, reset_at_level_0_switches_bloom_and_every_effect_off) {
    // A device with 2000 megabytes starts at post level 0, so this reset takes the other branch
    // and acts on the picture at once.
    device_with_memory device(2000);
    device.settings.change_bloom();
    ASSERT_TRUE(device.picture.bloom);
    device.settings.reset_post();
    EXPECT_EQ(device.store.GetInt("post", -1), 0);
    EXPECT_EQ(device.store.GetInt("bloom", -1), 0);
    EXPECT_FALSE(device.picture.bloom || device.picture.beauty || device.picture.post_effects);
    EXPECT_TRUE(device.reset.value());
    EXPECT_FALSE(device.bloom.value());
}

TEST(geraphic_setting, stored_values_that_mean_nothing_change_nothing) {
    device_with_memory device(8000);
    device.settings.change_post(2);
    // Neither 7 as a post level nor 3 as a bloom switch has a meaning. Applying them must keep the
    // running picture and the toggle of level 2, not fall back to a default.
    device.store.set_chksum("post", 7);
    device.store.set_chksum("bloom", 3);
    const graphics_options before = device.picture;
    device.settings.initilize_setting();
    EXPECT_EQ(device.picture.post_effects, before.post_effects);
    EXPECT_EQ(device.picture.bloom, before.bloom);
    EXPECT_TRUE(device.post.value());
}

TEST(geraphic_setting, without_camera_effects_only_bloom_and_post_toggles_follow_the_store) {
    device_with_memory device(8000, false);
    device.store.set_chksum("bloom", 1);
    device.store.set_chksum("post", 2);
    device.picture = {};
    // Both are switched off by hand while the store says on, so an apply that reached the picture
    // would show.
    device.picture.bloom = false;
    device.picture.post_effects = false;
    device.settings.initilize_setting();
    EXPECT_TRUE(device.bloom.value() && device.post.value());
    EXPECT_FALSE(device.weather.value() || device.dust.value());
    EXPECT_FALSE(device.picture.bloom || device.picture.post_effects);
}

TEST(geraphic_setting, the_beauty_filter_flips_alone_until_a_post_level_is_applied) {
    device_with_memory device(8000);
    ASSERT_TRUE(device.picture.beauty);
    // The filter already runs because of post level 1, while its own key is not yet 1. The first
    // flip therefore stores 1 and changes nothing visible; the second turns the filter off. Bloom
    // and volume changes leave it off, but applying the settings sets post level 1 again and the
    // filter with it.
    device.settings.change_beutify();
    EXPECT_EQ(device.store.GetInt("beutify", -1), 1);
    EXPECT_TRUE(device.picture.beauty);
    device.settings.change_beutify();
    EXPECT_FALSE(device.picture.beauty);
    device.settings.change_bloom();
    device.settings.setmusicvol(0.5f);
    EXPECT_FALSE(device.picture.beauty);
    device.settings.initilize_setting();
    EXPECT_TRUE(device.picture.beauty);
}

// The first run sets the sound but not the sliders, so the panel's own must stand where the sound is.
TEST(geraphic_setting, the_panel_of_a_first_run_shows_the_sound_as_it_is) {
    memory_preferences preferences;
    safeCalculator store{preferences, "device"};
    device_info info{.memory_megabytes = 8000};
    graphics_options picture;
    mixer sound;
    test::screen screen;
    screen.game.provide(store);
    screen.game.provide(info);
    screen.game.provide(picture);
    screen.game.provide(sound);
    geraphic_setting settings(screen.game);
    settings.must_set_movement = true;
    // The view hands its sliders to the settings. It is added before the first run, while nothing
    // is stored yet, so the sliders have to be brought into line afterwards.
    screen.root.add<settings_view>(settings);
    settings.set_first_setting();
    ASSERT_TRUE(settings.slider_music && settings.slider_effect);
    EXPECT_EQ(settings.slider_music->value(), sound.volume(bus::music));
    EXPECT_EQ(settings.slider_effect->value(), sound.volume(bus::effects));
    EXPECT_EQ(settings.slider_touchspeed->value(), store.GetFloat("speedtouch", 0));
    EXPECT_EQ(settings.slider_joyspeed->value(), store.GetFloat("speedjoy", 0));
}

} // namespace
} // namespace vx
