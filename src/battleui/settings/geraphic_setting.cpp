/*
 * Keeps the player's graphics, sound and control settings in the store and carries them to the
 * picture, the mixer, the weather and the controls on screen. Most change methods write the new
 * value first, read it back and hand it to the matching set method, which shows and applies it.
 * initilize_setting replays what is stored, while set_first_setting first writes defaults chosen
 * by the device's memory. Controls and engine services may be absent, and are then passed over.
 * The flags must_set_in_cam and must_set_movement decide whether picture effects and movement
 * settings are applied here.
 */
#include "battleui/settings/geraphic_setting.h"

#include <algorithm>

#include "battleui/ambience/weather_ctrl.h"
#include "battleui/ui_mngr.h"
#include "core/safe_calculator.h"
#include "engine/audio/mixer.h"
#include "engine/device/device_info.h"
#include "engine/graphics/environment.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"

namespace vx {

namespace {

// 1 becomes 0, anything else 1.
int flipped(int value) {
    return value == 1 ? 0 : 1;
}

// A null control is passed over, so a setter still applies its setting where the toggle does not
// exist.
void show(ui::toggle* control, bool on) {
    if (control)
        control->value(on);
}

} // namespace

geraphic_setting::geraphic_setting(world& in) : in(in), store(in.service<safeCalculator>()) {}

void geraphic_setting::set_first_setting() {
    const int memory = in.service<device_info>().memory_megabytes;
    const int effects = memory <= 2500 ? 0 : 1;
    // Up to 2500 MB gives quality 0 without effects, up to 3000 gives 2, up to 4000 gives 3, and
    // more gives 5. A device with 3000 MB thus gets quality 2 with the effects on.
    const int quality = memory <= 2500 ? 0 : memory <= 3000 ? 2 : memory <= 4000 ? 3 : 5;
    for (const char* key : {"post", "active_weather", "dust"})
        store.set_chksum(key, effects);
    changegraphicsetting(quality);
    setmusicvol(1);
    seteffectvol(1);
    set_bloom(store.GetInt("bloom", 0));
    // The stored value is 0 or 1 at this point, and 1 stands for beauty alone; the post effects
    // begin at 2.
    set_post(store.GetInt("post", 0));
    set_weather(store.GetInt("active_weather", 0));
    set_dust(store.GetInt("dust", 0));
    store.set_chksum("touchavaible", 1);
    store.set_chksum("joystickavaible", 1);
    store.set_chksum("speedtouch", 100);
    store.set_chksum("speedjoy", 30);
    store.set_chksum("setting_set", 1);
    // Applies vertical sync without storing it. load_vsync goes by its own key, which counts as on
    // while unset.
    SetVSync(true);
}

void geraphic_setting::initilize_setting() {
    get_audio();
    getgraphic();
    get_movement();
    set_bloom(store.GetInt("bloom", 0));
    set_post(store.GetInt("post", 0));
    set_weather(store.GetInt("active_weather", 0));
    set_dust(store.GetInt("dust", 0));
    load_vsync();
}

int geraphic_setting::quality_index() const {
    // Finds the last level that is not above the stored value, so quality_levels must be in
    // ascending order. Were the levels 0, 2 and 5, a stored 3 would stop the search at 5, index 2,
    // and give index 1, the level 2. A value below the first level gives index 0.
    const auto above = std::ranges::upper_bound(quality_levels, store.GetInt("quality", 0));
    return std::max(0, int(above - quality_levels.begin()) - 1);
}

// The pictures run parallel to quality_levels, and one is shown only on an exact match.
void geraphic_setting::mark_quality(int nm) {
    for (std::size_t i = 0; i < quality_levels.size(); ++i)
        if (img_btn_geraphic[i])
            img_btn_geraphic[i]->visible(quality_levels[i] == nm);
}

void geraphic_setting::changegraphicsetting(int nm) {
    mark_quality(nm);
    // The device has only the levels of `quality_levels`; another one gives the next lower, which is what
    // is kept.
    store.set_chksum("quality", nm, false);
    // quality_index reads the store, so the wanted value has to be written before this.
    const int level = quality_index();
    if (auto* picture = in.find_service<graphics_options>())
        picture->quality = level;
    store.set_chksum("quality", quality_levels[level]);
    load_vsync();
}

void geraphic_setting::getgraphic() {
    const int level = quality_index();
    if (auto* picture = in.find_service<graphics_options>())
        picture->quality = level;
    mark_quality(store.GetInt("quality", 0));
    load_vsync();
}

// The volume is stored even when there is no mixer to take it.
void geraphic_setting::setmusicvol(float v) {
    if (auto* sound = in.find_service<mixer>())
        sound->set_volume(bus::music, v);
    store.set_chksum("musicvol", v);
}

void geraphic_setting::seteffectvol(float v) {
    if (auto* sound = in.find_service<mixer>())
        sound->set_volume(bus::effects, v);
    store.set_chksum("effectvol", v);
}

void geraphic_setting::get_audio() {
    // A volume that was never stored reads as 0; set_first_setting writes 1 for both.
    const float music = store.GetFloat("musicvol", 0), effects = store.GetFloat("effectvol", 0);
    setmusicvol(music);
    seteffectvol(effects);
    if (slider_music)
        slider_music->value(music);
    if (slider_effect)
        slider_effect->value(effects);
}

// Looked up on first use and then kept. While nothing is found, each call looks again.
graphics_options* geraphic_setting::chk_cam_mngr() {
    if (!my_cam_mngr)
        my_cam_mngr = in.find_service<graphics_options>();
    return my_cam_mngr;
}

weather_ctrl* geraphic_setting::chk_wheather_mngr() {
    if (!weather_mngr)
        weather_mngr = in.find<weather_ctrl>();
    return weather_mngr;
}

// Shows and applies but does not store; values other than 0 and 1 change nothing. Switching bloom
// on clears the reset toggle, while switching it off leaves that toggle as it is.
void geraphic_setting::set_bloom(int nm) {
    if (nm != 0 && nm != 1)
        return;
    show(toggle_bloom, nm == 1);
    if (nm == 1)
        show(toggle_reset, false);
    // The flag holds back only the picture; the toggles above have already followed.
    if (must_set_in_cam)
        if (auto* camera = chk_cam_mngr())
            camera->bloom = nm == 1;
}

void geraphic_setting::change_bloom() {
    store.set_chksum("bloom", flipped(store.GetInt("bloom", 0)));
    set_bloom(store.GetInt("bloom", 0));
}

// The picture's beauty switch is shared with set_post, so the later of the two calls decides it.
void geraphic_setting::set_beutify(int nm) {
    if (nm != 0 && nm != 1)
        return;
    show(toggle_beutify, nm == 1);
    if (nm == 1)
        show(toggle_reset, false);
    if (must_set_in_cam)
        if (auto* camera = chk_cam_mngr())
            camera->beauty = nm == 1;
}

void geraphic_setting::change_beutify() {
    store.set_chksum("beutify", flipped(store.GetInt("beutify", 0)));
    set_beutify(store.GetInt("beutify", 0));
}

// One choice out of four: 0 is none, 1 beauty, 2 the post effects with profile 0, and 3 the same
// with profile 1. Picking one clears the toggles of the others.
void geraphic_setting::set_post(int nm) {
    if (nm < 0 || nm > 3)
        return;
    show(toggle_reset, nm == 0);
    show(toggle_beutify, nm == 1);
    show(toggle_post, nm == 2);
    show(toggle_post_pro, nm == 3);
    if (!must_set_in_cam)
        return;
    auto* camera = chk_cam_mngr();
    if (!camera)
        return;
    camera->beauty = nm == 1;
    camera->post_effects = nm >= 2;
    // With the effects off, the profile keeps its last value.
    if (nm >= 2)
        camera->post_profile = nm == 3 ? 1 : 0;
}

void geraphic_setting::change_post(int nm) {
    // Choosing the current effect again switches it off: with 2 stored, a 2 gives 0 and a 3 gives
    // 3.
    store.set_chksum("post", nm == store.GetInt("post", 0) ? 0 : nm);
    set_post(store.GetInt("post", 0));
}

void geraphic_setting::reset_post() {
    const int post = store.GetInt("post", 0) != 0 ? 0 : 1;
    store.set_chksum("post", post);
    set_reset_post(post);
}

void geraphic_setting::set_reset_post(int nm) {
    if (nm == 1) {
        // The two setters do not store, so the zeros are written here as well; otherwise the next
        // load would bring the old effects back.
        store.set_chksum("bloom", 0);
        store.set_chksum("post", 0);
        set_bloom(0);
        set_post(0);
        show(toggle_reset, true);
    } else {
        show(toggle_bloom, false);
    }
}

void geraphic_setting::set_weather(int nm) {
    // Unlike bloom, the toggle too stays untouched when the flag is off.
    if ((nm != 0 && nm != 1) || !must_set_in_cam)
        return;
    show(toggle_weather, nm == 1);
    // The value is not passed on, so nm decides only the toggle; change_weather stores the new
    // value before it comes here.
    if (auto* weather = chk_wheather_mngr())
        weather->set_weather();
}

void geraphic_setting::set_dust(int nm) {
    if ((nm != 0 && nm != 1) || !must_set_in_cam)
        return;
    show(toggle_dust, nm == 1);
    // The weather's dust is the particles' own; a scene without weather has none.
    if (chk_wheather_mngr())
        if (auto* camera = chk_cam_mngr())
            camera->dust = nm == 1;
}

void geraphic_setting::change_weather() {
    store.set_chksum("active_weather", flipped(store.GetInt("active_weather", 0)));
    set_weather(store.GetInt("active_weather", 0));
}

void geraphic_setting::change_dust() {
    store.set_chksum("dust", flipped(store.GetInt("dust", 0)));
    set_dust(store.GetInt("dust", 0));
}

void geraphic_setting::SetVSync(bool on) {
    if (auto* picture = in.find_service<graphics_options>()) {
        picture->vertical_sync = on;
        // With sync on, the rate returns to the default of a fresh graphics_options; with sync off
        // it is fixed at 60.
        picture->frame_rate = on ? graphics_options{}.frame_rate : 60;
    }
}

void geraphic_setting::load_vsync() {
    const int v = store.GetInt("vsync_lock", 1);
    SetVSync(v == 1);
    if (toggle_vsync_lock) {
        toggle_vsync_lock->value(v == 1);
        // Quality changes load this again too; assigning replaces the earlier handler.
        toggle_vsync_lock->on_change = [this](bool on) { OnVSyncToggleChanged(on); };
    }
}

// Only the player's own switch is stored; SetVSync by itself leaves the store alone.
void geraphic_setting::OnVSyncToggleChanged(bool isEnabled) {
    SetVSync(isEnabled);
    store.set_chksum("vsync_lock", isEnabled ? 1 : 0);
}

void geraphic_setting::settoucspeed(float v) {
    store.set_chksum("speedtouch", v);
    // The touch speed is also kept in a member, while the joystick's is only stored.
    speedtouch = v;
}

void geraphic_setting::setjoyspeed(float v) {
    store.set_chksum("speedjoy", v);
}

void geraphic_setting::get_movement() {
    // This one key stands for all four: if it exists, none of the defaults is written.
    if (!store.HasKey("touchavaible")) {
        store.set_chksum("touchavaible", 1);
        store.set_chksum("joystickavaible", 1);
        store.set_chksum("speedtouch", 100);
        store.set_chksum("speedjoy", 30);
    }
    // Writing back the value just read looks idle, but it fills the speedtouch member, and does so
    // before the return below.
    settoucspeed(store.GetFloat("speedtouch", 0));
    setjoyspeed(store.GetFloat("speedjoy", 0));
    if (!must_set_movement)
        return;
    set_touch(store.GetInt("touchavaible", 0));
    set_joystick(store.GetInt("joystickavaible", 0));
    if (slider_touchspeed)
        slider_touchspeed->value(store.GetFloat("speedtouch", 0));
    if (slider_joyspeed)
        slider_joyspeed->value(store.GetFloat("speedjoy", 0));
}

void geraphic_setting::set_touch(int nm) {
    if (nm != 0 && nm != 1)
        return;
    show(toggle_touch, nm == 1);
    // The interface is told to check again but is not given the value, so change_touch stores it
    // first.
    if (must_set_movement && ui)
        ui->chk_pointerandtouch();
}

void geraphic_setting::set_joystick(int nm) {
    if (nm != 0 && nm != 1)
        return;
    show(toggle_joystick, nm == 1);
    if (must_set_movement && ui)
        ui->chk_pointerandtouch();
}

void geraphic_setting::change_touch() {
    store.set_chksum("touchavaible", flipped(store.GetInt("touchavaible", 0)));
    // The choice is stored in either case; the flag holds back only the toggle and the interface.
    if (must_set_movement)
        set_touch(store.GetInt("touchavaible", 0));
}

// Touch and joystick are flipped independently, so both can be on, or both off.
void geraphic_setting::change_joystick() {
    store.set_chksum("joystickavaible", flipped(store.GetInt("joystickavaible", 0)));
    if (must_set_movement)
        set_joystick(store.GetInt("joystickavaible", 0));
}

} // namespace vx
