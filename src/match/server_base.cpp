/*
 * Takes a match from its result back to the menu, and ties the coordinator to the world's services
 * while it lives. A match ends in `conclude`, reached through the referee's `on_end` or, when
 * there is no referee, straight from `end_match`. The battlefield is cleared a second later by a
 * routine that runs on its own. Going back to the menu is another routine: it marks the match as
 * ended, destroys the scene, and blanks `match` only a frame later.
 */
#include "match/server_base.h"

#include "core/capture/capture_point.h"
#include "core/messages.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/device/app_lifecycle.h"
#include "engine/graphics/environment.h"
#include "engine/world.h"
#include "match/load_mngr.h"
#include "match/referee.h"
#include "online/online_services.h"

namespace vx {

server_base::server_base(world& in) : routine_owner(in.clock()), in(in) {
    in.provide(*this);
    in.service<app_lifecycle>().keep_screen_on = true;
    // Until the graphics settings are applied.
    if (auto* picture = in.find_service<graphics_options>())
        picture->frame_rate = 120;
    if (const auto* store = in.find_service<safeCalculator>())
        match.nm_country = store->GetInt("nm_country", 0);
    // Both hooks capture `this`, so the destructor has to take them back.
    if (auto* online = in.find_service<online_services>()) {
        online->data_mngr.coordinator_faction = [this] { return match.nm_country; };
        online->startup.in_battle = [this] { return setup.mysv_mode == sv_mode::battle; };
    }
    // The referee is reached through the player controller, so it can be subscribed to only once a
    // battle has started, and again in each new battle.
    on_battle_start.subscribe(*this, [this](pl_controller&) {
        referee()->on_end.subscribe(*this, [this](const verdict& result) { conclude(result); });
    });
}

server_base::~server_base() {
    coordinator_log(in, "server destroy");
    if (auto* online = in.find_service<online_services>()) {
        online->data_mngr.coordinator_faction = nullptr;
        online->startup.in_battle = nullptr;
    }
}

pl_controller* server_base::myplctrl() const {
    return in.find_service<pl_controller>();
}

referee* server_base::referee() const {
    auto* player = myplctrl();
    return player ? player->self().get<vx::referee>() : nullptr;
}

// One reason is enough: an offline match, a room without an id, or no player controller yet.
bool server_base::chk_not_in_battle_online() const {
    return match.offline_mode || match.room.room_id.empty() || !myplctrl();
}

bool server_base::in_online_battle(const std::string& room_id) const {
    return battle_stands(room_id) && !match.game_end;
}

bool server_base::battle_stands(const std::string& room_id) const {
    return !chk_not_in_battle_online() && room_id == room.roomid;
}

void server_base::show_msg(const std::string& text) {
    if (auto* player = myplctrl())
        player->show_msg(text);
    else
        in.service<online_services>().host.on_message(text);
}

void server_base::start_custom_game() {
    match.selectedmode = gamemode::custome;
    match.offline_mode = true;
    setup.load_full_offline();
}

// With a referee, the result comes back through `on_end`. Without one, `game_end` is tested and
// set in one step, so a second call concludes nothing. The scene is checked first, so a call that
// comes too early leaves the flag alone.
void server_base::end_match(const verdict& result) {
    if (auto* umpire = referee())
        umpire->end_match(result);
    else if (setup.scene_ready() && !std::exchange(match.game_end, true))
        conclude(result);
}

// The battlefield falls quiet and the clocks stop before the winner is told to the game server; then the
// screen shows the result, and the battlefield is cleared.
void server_base::conclude(const verdict& result) {
    quieten();
    if (auto* umpire = referee())
        umpire->stop_all_timer();
    setup.stop();
    net_chker.stop_chk_net();
    // A result may have to be sent, after a battle that ran without the server too.
    connection.allow_connect();
    voicechatmngr.push_out();
    results.report(result);
    on_result(result);
    results.leave_after(result);
    run(dest_all());
}

// The music, the rigs' capture loops and the computer players stop first.
void server_base::quieten() {
    play_music(in, "");
    auto* player = myplctrl();
    if (!player)
        return;
    for (auto* rig : player->all_captured_rig)
        rig->stop_chk();
    // Seats for which the controller has no computer player are passed over.
    for (const auto& each : match.room.players)
        if (auto* computer = player->computer_player(each.netid))
            computer->send(msg::stop_ai{});
}

routine server_base::dest_all() {
    co_await wait(1s);
    // The controller is looked up after the wait, as the battle may be gone by then. The event
    // comes first, while its subscribers can still find the battle's objects.
    if (auto* player = myplctrl()) {
        on_battle_cleared();
        player->dest_all();
    }
}

void server_base::return_to_menu() {
    // A second request while the first is still under way must not start the leaving over again.
    if (!leaving.running())
        leaving.restart(leave_battle());
}

routine server_base::leave_battle() {
    stop_routines();
    setup.stop();
    net_chker.stop_chk_net();
    match.game_end = true;

    // The battle's objects read `match` to their last moment.
    auto& loading = load_mngr::create(in);
    const handle<load_mngr> screen = loading;
    in.destroy_scene();
    co_await next_frame();

    room.dest_sv();
    // The new state is built in full before it replaces the old one, so the mode and the country
    // can be read from `match` itself. After a custom game, `offline_mode` goes from true back to
    // false here.
    match = {.selectedmode = match.selectedmode, .nm_country = match.nm_country, .offline_mode = false};
    setup.reset();
    search.stop_search_game();
    connection.resume();
    on_match_left();
    screen->Starter(menu_scene);
}

} // namespace vx
