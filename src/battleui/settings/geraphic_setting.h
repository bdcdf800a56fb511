// The player's graphics, sound and control settings. One lives in the menu and one in the battle; the store
// is their only state, and every value is written through it and saved at once. Each scene applies what is
// stored when it starts, so a change made in the menu reaches the battle at its start.
#pragma once

#include <array>

namespace vx {

namespace ui {
class slider;
class toggle;
class widget;
} // namespace ui

class graphics_options;
class safeCalculator;
class ui_mngr;
class weather_ctrl;
class world;

class geraphic_setting {
public:
    // The picture's quality levels, from the lowest to the highest; a quality button carries one of them.
    static constexpr std::array quality_levels{0, 2, 3, 5, 6};

    explicit geraphic_setting(world& in);

    // Set with the scene: whether its camera effects and weather follow the settings, and whether it has
    // the battle's camera controls.
    bool must_set_in_cam = false;
    bool must_set_movement = false;

    // The panel's controls, once it is built; any of them may be missing.
    ui::slider *slider_music = nullptr, *slider_effect = nullptr;
    // The marks of the quality buttons, in the order of `quality_levels`.
    std::array<ui::widget*, 5> img_btn_geraphic{};
    ui::toggle *toggle_reset = nullptr, *toggle_bloom = nullptr, *toggle_beutify = nullptr,
               *toggle_post = nullptr, *toggle_post_pro = nullptr;
    ui::toggle *toggle_weather = nullptr, *toggle_dust = nullptr;
    ui::toggle *toggle_vsync_lock = nullptr, *toggle_joystick = nullptr, *toggle_touch = nullptr;
    ui::slider *slider_joyspeed = nullptr, *slider_touchspeed = nullptr;
    // The battle's HUD, which shows the drag area and the joystick by their keys.
    ui_mngr* ui = nullptr;
    // The touch-drag speed in use.
    float speedtouch = 0;

    // What a device's memory can bear, on the first run.
    void set_first_setting();
    // Applies what is stored.
    void initilize_setting();
    // Shows the stored quality, when the panel opens.
    void getgraphic();

    // The panel's controls.
    void changegraphicsetting(int nm);
    void setmusicvol(float v);
    void seteffectvol(float v);
    void settoucspeed(float v);
    void setjoyspeed(float v);
    void change_bloom();
    void change_beutify();
    // 1 is the beauty filter, 2 and 3 the two grading profiles; choosing the level in use switches it off.
    void change_post(int nm);
    void reset_post();
    void change_weather();
    void change_dust();
    void change_touch();
    void change_joystick();
    void OnVSyncToggleChanged(bool isEnabled);

    // The level among `quality_levels` that the stored quality stands for.
    int quality_index() const;

private:
    void set_bloom(int nm);
    void set_beutify(int nm);
    void set_post(int nm);
    void set_reset_post(int nm);
    void set_weather(int nm);
    void set_dust(int nm);
    void set_touch(int nm);
    void set_joystick(int nm);
    void SetVSync(bool on);
    void load_vsync();
    void get_audio();
    void get_movement();
    void mark_quality(int nm);
    graphics_options* chk_cam_mngr();
    weather_ctrl* chk_wheather_mngr();

    world& in;
    safeCalculator& store;
    graphics_options* my_cam_mngr = nullptr;
    weather_ctrl* weather_mngr = nullptr;
};

} // namespace vx
