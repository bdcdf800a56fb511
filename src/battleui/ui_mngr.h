// The battle screen. It lays the screen out, holds its parts, and is the way by which the rest of the battle
// reaches the player. One lives in each battle scene.
#pragma once

#include <memory>

#include "engine/event.h"
#include "engine/scene.h"

namespace vx {

namespace ui {
class widget;
}
class cam_mngr;
class command_bar;
class geraphic_setting;
class hud_message;
class minimap;
class pl_controller;
class result_screen;
class server_base;
class slot_pl_view_in_battle;
struct verdict;

class ui_mngr final : public component {
public:
    explicit ui_mngr(server_base& sv);
    ~ui_mngr() override;
    // From now on, each battle scene of this coordinator gets a screen and a camera.
    static void serve(server_base& sv, vx::world& in);

    server_base& sv;
    cam_mngr* cam = nullptr;
    // Null until the battle starts.
    pl_controller* myplctrl = nullptr;
    minimap* MiniMap = nullptr;
    // Null also in a replay.
    command_bar* base_ui_build = nullptr;
    // By room slot.
    std::vector<slot_pl_view_in_battle*> list_slot_player;
    // The microphone panel, which the tutorial and the custom game hide. Null in a replay.
    ui::widget* mic_ctrl = nullptr;

    // Where the parts of the screen go. All but `popups` are hidden while the battle loads and once it is
    // over.
    struct {
        ui::widget* field;    // a stack over the battlefield, under everything else
        ui::widget* map;      // a column at the top left
        ui::widget* tools;    // a column of square buttons beside the map
        ui::widget* notices;  // a column at the top centre
        ui::widget* status;   // a column at the top right
        ui::widget* purse;    // heads `status`, once there is money or an exchange button to show
        ui::widget* tray;     // a row above the actions, for one `tray` at a time
        ui::widget* actions;  // a row of square buttons at the bottom right, above the fast bar
        ui::widget* fast_bar; // a row above the command bar
        ui::widget* commands; // the foot of the screen
        ui::widget* popups;   // a stack over everything, for dialogs
    } places{};

    // Opens the settings, or closes them.
    void open_panel_setting();
    // Shows the drag area and the joystick by the player's settings.
    void chk_pointerandtouch();
    // The battle's settings, applied once the battle has started.
    std::unique_ptr<geraphic_setting> geraphicbase;

    // For 3 s, in place of any earlier message.
    void show_msg(const std::string& text);
    // Opens the exit question, or closes it.
    void open_panel_pause();
    // The exit question's answer: the end panel, emptied, on the way out.
    void pausetomenu();
    // Rebuilds the build bar, unless an object's cards are open.
    void set_dif_btn_builder();
    // Shows the build bar of the player's faction, whatever the panel holds.
    void reset_builder();
    // Only the first call counts.
    void show_result(const verdict& result);
    // Leaves an ended match. Leaving a running one is a defeat, and leads to the result screen.
    void back_to_main();
    // Loads a scene with its progress on the end panel, without the coordinator's clean-up. Nothing in the
    // game calls it.
    void loadingprp(int numlvl);
    // The player cannot leave yet: the result is still on its way to the back end.
    event<> on_must_wait;

private:
    void awake() override;
    void add_ground_layout();
    void lay_out();
    void show_battle();
    ui::widget& purse();
    void start_battle(pl_controller& player);
    void set_time();
    void add_player_controls(pl_controller& player);
    void add_signals();
    void add_guidance();
    void add_settings_panel();

    ui::widget* panel_game = nullptr;
    hud_message* message = nullptr;
    handle<ui::widget> panel_pause;
    ui::widget* panel_setting = nullptr;
    ui::widget* touchbase = nullptr;
    ui::widget* joybase = nullptr;
    handle<result_screen> panel_end_game;
    bool show_result_activated = false;
};

} // namespace vx
