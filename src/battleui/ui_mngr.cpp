/*
 * Builds the battle screen in stages and routes the coordinator's events to its parts. awake()
 * makes the camera, the empty layout and the message line, and subscribes to the events;
 * show_battle() reveals the layout, and start_battle() fills it once there is a player. Parts find
 * each other through the public pointers of this class, so the order in which they are added
 * matters, and those pointers are null before their stage. Results and exits meet in show_result()
 * and back_to_main(), which decide between the menu and the end panel.
 */
#include "battleui/ui_mngr.h"

#include "battleui/ambience/ground_ctrl.h"
#include "battleui/ambience/music_mngr.h"
#include "battleui/ambience/weather_ctrl.h"
#include "battleui/camera/cam_mngr.h"
#include "battleui/camera/drag_surface.h"
#include "battleui/camera/minimap.h"
#include "battleui/camera/virtual_joystick.h"
#include "battleui/cards/command_bar.h"
#include "battleui/chat/chat_mngr_battle.h"
#include "battleui/fast_bar/fast_action_buttons.h"
#include "battleui/hud/ally_money_panel.h"
#include "battleui/hud/flag_badges.h"
#include "battleui/hud/hit_alert.h"
#include "battleui/hud/hud_dialogs.h"
#include "battleui/hud/hud_message.h"
#include "battleui/hud/hud_style.h"
#include "battleui/hud/match_notices.h"
#include "battleui/hud/money_display.h"
#include "battleui/hud/score_board.h"
#include "battleui/hud/slot_pl_view_in_battle.h"
#include "battleui/result/match_end.h"
#include "battleui/result/result_screen.h"
#include "battleui/selection/multi_select_controller.h"
#include "battleui/settings/settings_view.h"
#include "battleui/signals/pointer_mngr.h"
#include "battleui/signals/sticker_mngr.h"
#include "battleui/tutorial/help_ctrl.h"
#include "battleui/tutorial/learn.h"
#include "battleui/voice/mic_ctrl_in_play.h"
#include "battleui/voice/voice_btn_in_play.h"
#include "core/content/catalogue.h"
#include "core/map/battle_map.h"
#include "core/map/scenery/scenery.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/scene_loader.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/referee.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {

void ui_mngr::serve(server_base& sv, vx::world& in) {
    sv.on_battle_scene.subscribe(sv, [&sv, &in] { in.create("battle screen").add<ui_mngr>(sv); });
}

void ui_mngr::awake() {
    cam = &self().create_child("camera").add<cam_mngr>(sv.match, world().find<battle_map>()->definition());
    self().create_child("weather").add<weather_ctrl>();
    // Made before the camera takes its pointer below. The object belongs to this class, and the
    // camera only borrows it.
    geraphicbase = std::make_unique<geraphic_setting>(world());
    geraphicbase->must_set_in_cam = geraphicbase->must_set_movement = true;
    geraphicbase->ui = this;
    cam->speeds = geraphicbase.get();
    add_ground_layout();
    // Fills the places, so it has to run before anything below is added to them.
    lay_out();
    add_wait_panel(ui::mount(self(), "battle_wait", ui::layer::popup), sv);
    // The network warning and the message line are there from the load on.
    add_net_warning(*places.notices, sv);
    message = &places.notices->add<hud_message>();
    sv.on_hud_msg.subscribe(*this, [this](const std::string& text) { show_msg(text); });
    sv.on_back_to_main.subscribe(*this, [this] {
        play_music(world(), "");
        back_to_main();
    });

    sv.on_battle_shown.subscribe(*this, [this] { show_battle(); });
    sv.on_battle_start.subscribe(*this, [this](pl_controller& player) { start_battle(player); });
    sv.on_result.subscribe(*this, [this](const verdict& result) { show_result(result); });
    // The back key goes through the same toggle as the pause button, so a second press closes the
    // exit question.
    world().service<input>().on_key.subscribe(*this, [this](key pressed) {
        if (pressed == key::back)
            open_panel_pause();
    });
}

// One layout, whose planted trees and rocks stand in rooms of every size.
void ui_mngr::add_ground_layout() {
    // Stays empty when the map has no such child. If several match, the last one found is used,
    // and the same handle serves both entries below.
    handle<object> props;
    for (const auto* part : world().find<battle_map>()->self().children())
        if (part->name == "scenery")
            for (auto* each : part->children())
                if (each->name == scenery_props)
                    props = each;
    self().create_child("ground").add<ground_ctrl>(sv,
                                                   std::vector{ground_ctrl::grounditems{{props}, {props}}});
}

void ui_mngr::lay_out() {
    using ui::align, ui::anchor;
    // There are two mounts: hiding panel_game hides the battle's own parts, while the dialogs in
    // the popup layer remain visible.
    auto& root = ui::mount(self(), "battle");
    panel_game = &root.add<ui::stack>().named("panel_game").visible(false);
    // Added before the edges, so that the columns and buttons there lie over it.
    places.field = &panel_game->add<ui::stack>();
    places.popups = &ui::mount(self(), "battle_popups", ui::layer::popup);

    auto& edges = panel_game->add<ui::stack>().padding(hud::margin);
    auto& top_left = edges.add<ui::row>().anchored(anchor::top_left).align_items(align::start).gap(hud::gap);
    places.tools = &top_left.add<ui::column>().gap(hud::gap);
    places.map = &top_left.add<ui::column>().gap(hud::gap);
    places.notices = &edges.add<ui::column>().anchored(anchor::top).align_items(align::center).gap(hud::gap);
    places.status =
        &edges.add<ui::column>().anchored(anchor::top_right).align_items(align::start).gap(hud::gap);

    // The order of these rows is their order on the screen, from the tray at the top down to the
    // command bar.
    auto& foot =
        edges.add<ui::column>().anchored(anchor::bottom_edge).align_items(align::start).gap(hud::gap);
    places.tray = &foot.add<ui::row>();
    places.actions = &foot.add<ui::row>().gap(hud::gap);
    places.fast_bar = &foot.add<ui::row>().gap(hud::gap);
    places.commands = &foot.add<ui::row>();
}

// While the match waits to start, the panel shows with little on it but the ally's exchange button.
void ui_mngr::show_battle() {
    if (sv.transfers.calculate_exchange())
        purse().add<exchange_button>(sv.transfers, *places.popups);
    panel_game->show();
}

// The row is made at the first call, by the exchange button or the money display, whichever comes
// first, and later calls return the same one. Sending it to the back puts it ahead of the players
// already listed in the status column.
ui::widget& ui_mngr::purse() {
    if (!places.purse) {
        places.purse = &places.status->add<ui::row>().gap(hud::gap);
        places.purse->send_to_back();
    }
    return *places.purse;
}

ui_mngr::ui_mngr(server_base& sv) : sv(sv) {}

// Defined here because destroying the unique_ptr needs the complete geraphic_setting, which the
// header only declares.
ui_mngr::~ui_mngr() = default;

void ui_mngr::start_battle(pl_controller& player) {
    // Set before all the rest, since the functions called below read the player through this
    // pointer.
    myplctrl = &player;
    player.self().get<referee>()->on_set_time.subscribe(*this, [this] { set_time(); });
    cam->start_control();
    add_flag_badges(player);
    touchbase = &places.field->add<drag_surface>(*cam);
    self().add<music_mngr>(player);
    // The tutorial's arrow asks this minimap for points, so it must exist before add_guidance()
    // runs.
    MiniMap = &places.map->add<minimap>(player, *cam);
    places.tools->add<hud::square_button>("pause", "menu", [this] { open_panel_pause(); });
    places.tools->add<hud::square_button>("open_settings", "settings", [this] { open_panel_setting(); });
    // Goes to the back to stand above the network warning and the message line, which have been in
    // this column since the load.
    places.notices->add<score_board>(player, sv.referee()).send_to_back();
    player.show_msg.subscribe(*this, [this](const std::string& text) { show_msg(text); });

    // A recording has no money display, build bar or selection, so base_ui_build stays null there.
    if (player.match.its_replay)
        add_replay_controls(*places.actions, *places.notices, sv);
    else
        add_player_controls(player);
    // Filled in slot order, so an index into the list is a room slot. add_signals() relies on this
    // when it adds the voice buttons.
    for (int slot = 0; slot < int(player.match.room.players.size()); ++slot)
        list_slot_player.push_back(&places.status->add<slot_pl_view_in_battle>(player.match, slot));
    places.field->add<chat_mngr_battle>(*this);
    joybase = &places.field->add<VirtualJoystick>(*cam);
    // Comes before add_guidance(), so that the microphone panel is there when the tutorial wants
    // to hide it.
    add_signals();
    add_guidance();
    add_settings_panel();
    sv.on_apply_settings.subscribe(*this, [this] { geraphicbase->initilize_setting(); });
}

void ui_mngr::add_settings_panel() {
    auto& holder = places.popups->add<ui::stack>().named("panel_setting").visible(false);
    // The dialog closes through the same toggle that opens it. What the toggle shows or hides is
    // the holder around the dialog.
    auto& window = holder.add<ui::dialog>(
        "settings", "تنظیمات", [this] { open_panel_setting(); }, settings_view::natural_width);
    window.body().add<settings_view>(*geraphicbase);
    panel_setting = &holder;
}

void ui_mngr::open_panel_setting() {
    // Null until start_battle() has built the panel, and until then the call does nothing.
    if (panel_setting)
        panel_setting->visible(!panel_setting->visible());
}

void ui_mngr::chk_pointerandtouch() {
    const auto& store = world().service<safeCalculator>();
    // A setting that was never stored counts as 0 and hides its control. Both pointers are tested
    // because they are null before the battle starts.
    if (touchbase)
        touchbase->visible(store.GetInt("touchavaible", 0) == 1);
    if (joybase)
        joybase->visible(store.GetInt("joystickavaible", 0) == 1);
}

void ui_mngr::set_time() {
    // The player needs no test here, because start_battle() sets it before it subscribes this
    // function.
    show_hint(*places.popups, *myplctrl);
    // Nobody hears the player in these modes. The slots' voice buttons stay: the custom game places its
    // player after setting the clock, and placing shows them.
    const gamemode mode = sv.match.selectedmode;
    if (mic_ctrl && (mode == gamemode::custome || mode == gamemode::learn))
        mic_ctrl->hide();
}

// Voices, markers and stickers. A recording only shows the stickers.
void ui_mngr::add_signals() {
    const bool plays = !sv.match.its_replay;
    // The smaller of the two counts is the limit, so neither the list nor the voice slots are
    // exceeded. In a replay the condition fails at once and no button is added.
    for (int slot = 0; plays && slot < std::min(int(list_slot_player.size()), voice_receivers::slots); ++slot)
        list_slot_player[slot]->add<voice_btn_in_play>(sv, slot);

    auto& mystickermngr = self().add<sticker_mngr>(*this);
    if (!plays)
        return;
    self().add<pointer_mngr>(*this);
    mystickermngr.add_button();
    mic_ctrl = &places.actions->add<mic_ctrl_in_play>(*this);
}

void ui_mngr::add_guidance() {
    if (sv.match.its_replay)
        return;
    auto& myhelp =
        places.popups->add<help_ctrl>(myplctrl->settings, *myplctrl->items.faction(sv.match.nm_country));
    // The button keeps a reference to the dialog itself, which lives among the popups, and not to
    // anything local to this function.
    places.tools->add<hud::square_button>("help", "help", [&myhelp] { myhelp.show_help(0); });
    if (sv.match.selectedmode == gamemode::learn) {
        // Added after the player's controls, since its steps write to the command bar.
        self().add<learn>(*this);
        // Under the instruction, whose button would otherwise jump.
        message->bring_to_front();
    }
}

void ui_mngr::add_player_controls(pl_controller& player) {
    // Put to the back of the row so that the money stands before an exchange button that
    // show_battle() may have added.
    purse().add<money_display>(player.money).send_to_back();
    places.tools->add<hit_alert>(player, *cam);
    base_ui_build = &places.commands->add<command_bar>(*this);
    places.fast_bar->add<fast_action_buttons>(player);
    places.field->add<multi_select_controller>(*this);
}

void ui_mngr::show_msg(const std::string& text) {
    // Without a message line the text is dropped, not kept for later.
    if (message)
        message->show_msg(text);
}

void ui_mngr::open_panel_pause() {
    // The handle tells whether the question is open: if so it is destroyed and nothing new is
    // asked.
    if (panel_pause)
        return panel_pause->destroy();
    panel_pause = ask_to_leave(*places.popups, sv.match, [this] { pausetomenu(); });
}

void ui_mngr::pausetomenu() {
    // There is an end panel only after a result. Before that, the answer goes straight to
    // back_to_main(), which settles how the match ends.
    if (panel_end_game)
        panel_end_game->show_msg_result("");
    back_to_main();
}

void ui_mngr::loadingprp(int numlvl) {
    // With an end panel the loading goes through it, so that it can show the progress; otherwise
    // the scene is loaded directly.
    if (panel_end_game)
        panel_end_game->loadingprp(numlvl);
    else
        world().scenes().load(numlvl);
}

void ui_mngr::set_dif_btn_builder() {
    // Before start_battle() there is no player and so no panel to rebuild.
    if (myplctrl)
        myplctrl->panel.reinitilize();
}

void ui_mngr::reset_builder() {
    if (myplctrl)
        myplctrl->panel.chk_ui_item();
}

void ui_mngr::show_result(const verdict& result) {
    // The flag is raised in the same step that tests it, before end_match() runs, so even a call
    // made from within that work returns here. The first call reads false and goes on; later ones
    // read true.
    if (std::exchange(show_result_activated, true))
        return;
    // The battle panel stays under the end panel, which takes every touch.
    panel_end_game = places.popups->add<result_screen>(*this, end_match(sv, world(), result));
}

void ui_mngr::back_to_main() {
    const match_state& match = sv.match;
    // Tested before every way out, because a started match whose data is still to be delivered
    // must not be left. Listeners of on_must_wait are told, and the match stays as it is.
    if (match.game_start && world().service<online_services>().matches.must_set_data_match())
        return on_must_wait();
    // Any one of the three is enough: an ended match, a recording and the tutorial all go to the
    // menu without a defeat.
    if (match.game_end || match.its_replay || match.selectedmode == gamemode::learn)
        sv.return_to_menu();
    else {
        // A match still running is first closed with left_match. An offline match stops at that,
        // and an online one also refuses a new connection.
        sv.end_match({result_code::left_match, "خروج غیر مجاز پیش از اتمام بازی"});
        // The server is left: nothing should bring the connection back before the menu.
        if (!match.offline_mode)
            sv.connection.refuse_connect();
    }
}

} // namespace vx
