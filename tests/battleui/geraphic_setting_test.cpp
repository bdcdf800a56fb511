#include "battleui/settings/geraphic_setting.h"

#include <gtest/gtest.h>

#include "core/safe_calculator.h"
#include "engine/audio/mixer.h"
#include "engine/device/device_info.h"
#include "engine/device/preference_store.h"
#include "engine/graphics/environment.h"
#include "engine/world.h"

namespace vx {
namespace {

struct device_with_memory {
    explicit device_with_memory(int megabytes) : info{.memory_megabytes = megabytes} {
        game.provide(store);
        game.provide(info);
        game.provide(picture);
        game.provide(sound);
        settings().initilize_setting();
    }
    geraphic_setting settings() { return geraphic_setting(game); }

    memory_preferences preferences;
    safeCalculator store{preferences, "device"};
    device_info info;
    graphics_options picture;
    mixer sound;
    world game;
};

TEST(geraphic_setting, first_run_follows_the_memory) {
    for (const auto& [megabytes, quality] :
         {std::pair(2500, 0), {2501, 1}, {3000, 1}, {4000, 2}, {4001, 3}}) {
        const device_with_memory device(megabytes);
        EXPECT_EQ(device.picture.quality, quality) << megabytes;
        EXPECT_EQ(device.picture.beauty, quality > 0);
        EXPECT_EQ(device.picture.dust, quality > 0);
        EXPECT_EQ(device.sound.volume(bus::music), 1);
    }
}

TEST(geraphic_setting, choices_reach_picture_and_sound_and_outlive_the_run) {
    device_with_memory device(8000);
    device.settings().changegraphicsetting(4);
    device.settings().change_post(3);
    device.settings().set_flag("vsync_lock", false);
    device.settings().set_amount("effectvol", 0.25f);

    device.picture = {};
    device.sound.set_volume(bus::effects, 1);
    device.settings().initilize_setting();
    EXPECT_EQ(device.store.GetInt("quality", -1), 3);
    EXPECT_EQ(device.picture.quality, 2);
    EXPECT_TRUE(device.picture.post_effects && device.picture.post_profile == 1 && !device.picture.beauty);
    EXPECT_FALSE(device.picture.vertical_sync);
    EXPECT_EQ(device.sound.volume(bus::effects), 0.25f);

    device.settings().change_post(3);
    EXPECT_FALSE(device.picture.post_effects);
}

TEST(geraphic_setting, reset_switches_every_effect_off_from_any_level) {
    for (int level = 0; level <= 3; ++level) {
        device_with_memory device(8000);
        device.store.set_chksum("post", level);
        device.settings().set_flag("bloom", true);
        ASSERT_TRUE(device.picture.bloom);
        device.settings().reset_post();
        EXPECT_FALSE(device.picture.bloom || device.picture.beauty || device.picture.post_effects) << level;
    }
}

TEST(geraphic_setting, the_beauty_filter_flips_alone_until_a_post_level_is_applied) {
    device_with_memory device(8000);
    ASSERT_TRUE(device.picture.beauty);
    device.settings().change_beutify();
    EXPECT_EQ(device.store.GetInt("beutify", -1), 1);
    EXPECT_TRUE(device.picture.beauty);
    device.settings().change_beutify();
    EXPECT_FALSE(device.picture.beauty);
    // Other choices leave it as it is; a start or a post level sets it from the level again.
    device.settings().set_flag("bloom", true);
    device.settings().set_amount("musicvol", 0.5f);
    EXPECT_FALSE(device.picture.beauty);
    device.settings().initilize_setting();
    EXPECT_TRUE(device.picture.beauty);
    device.settings().change_beutify();
    device.settings().change_post(2);
    EXPECT_FALSE(device.picture.beauty);
    EXPECT_TRUE(device.picture.post_effects);
}

} // namespace
} // namespace vx
