#include "battleui/settings/geraphic_setting.h"

#include <algorithm>

#include "core/safe_calculator.h"
#include "engine/audio/mixer.h"
#include "engine/device/device_info.h"
#include "engine/graphics/environment.h"
#include "engine/world.h"

namespace vx {

geraphic_setting::geraphic_setting(world& in) : in(in), store(in.service<safeCalculator>()) {}

void geraphic_setting::initilize_setting() {
    if (store.GetInt("setting_set", 0) != 1)
        set_first_setting();
    if (!store.HasKey("touchavaible")) {
        store.set_chksum("touchavaible", 1, false);
        store.set_chksum("joystickavaible", 1, false);
        store.set_chksum("speedtouch", 100, false);
        store.set_chksum("speedjoy", 30);
    }
    apply();
    apply_post();
}

void geraphic_setting::set_first_setting() {
    const int memory = in.service<device_info>().memory_megabytes;
    store.set_chksum("quality", memory <= 2500 ? 0 : memory <= 3000 ? 2 : memory <= 4000 ? 3 : 5, false);
    for (const char* key : {"post", "active_weather", "dust"})
        store.set_chksum(key, int(memory > 2500), false);
    store.set_chksum("musicvol", 1, false);
    store.set_chksum("effectvol", 1, false);
    store.set_chksum("setting_set", 1);
}

int geraphic_setting::quality_index() const {
    const auto above = std::ranges::upper_bound(quality_levels, store.GetInt("quality", 0));
    return std::max(0, int(above - quality_levels.begin()) - 1);
}

void geraphic_setting::changegraphicsetting(int nm) {
    store.set_chksum("quality", nm, false);
    store.set_chksum("quality", quality_levels[quality_index()]);
    apply();
}

void geraphic_setting::change_post(int nm) {
    store.set_chksum("post", nm == store.GetInt("post", 0) ? 0 : nm);
    apply();
    apply_post();
}

void geraphic_setting::reset_post() {
    store.set_chksum("post", 0, false);
    set_flag("bloom", false);
    apply_post();
}

void geraphic_setting::change_beutify() {
    const int on = store.GetInt("beutify", 0) == 1 ? 0 : 1;
    store.set_chksum("beutify", on);
    if (auto* picture = in.find_service<graphics_options>())
        picture->beauty = on == 1;
}

void geraphic_setting::set_flag(const char* key, bool on) {
    store.set_chksum(key, int(on));
    apply();
}

void geraphic_setting::set_amount(const char* key, float value) {
    store.set_chksum(key, value);
    apply();
}

void geraphic_setting::apply() const {
    if (auto* sound = in.find_service<mixer>()) {
        sound->set_volume(bus::music, store.GetFloat("musicvol", 0));
        sound->set_volume(bus::effects, store.GetFloat("effectvol", 0));
    }
    auto* picture = in.find_service<graphics_options>();
    if (!picture)
        return;
    // A stored value that means nothing changes nothing.
    const auto follow = [this](bool& option, const char* key) {
        if (const int value = store.GetInt(key, 0); value == 0 || value == 1)
            option = value == 1;
    };
    picture->quality = quality_index();
    follow(picture->bloom, "bloom");
    follow(picture->dust, "dust");
    picture->vertical_sync = store.GetInt("vsync_lock", 1) == 1;
}

void geraphic_setting::apply_post() const {
    auto* picture = in.find_service<graphics_options>();
    // A stored level that means nothing changes nothing.
    if (const int post = store.GetInt("post", 0); picture && post >= 0 && post <= 3) {
        picture->beauty = post == 1;
        picture->post_effects = post >= 2;
        picture->post_profile = post == 3;
    }
}

} // namespace vx
