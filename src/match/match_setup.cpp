/*
 * Takes a room from the menu into its battle and hands over to the parts that run it. Both ways in
 * mark the game as entered and start a routine in the same loading slot, so a new load replaces
 * the old one. Each routine loads the scene, whose builder makes the map, then sets up the
 * player's controller, the clock where one is used, and the settings, in that order. An online
 * match must first hear the server's start, and ends as never started if the wait runs out.
 */
#include "match/match_setup.h"

#include "ai/computer_player.h"
#include "core/battlefield.h"
#include "core/map/battle_map.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "match/load_mngr.h"
#include "match/referee.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {
namespace {

constexpr char waiting_for_others[] = "در حال انتظار براي اتصال ديگر بازيکنان ";

} // namespace

match_setup::match_setup(server_base& sv) : match_part(sv), offline_road(in, &sv.relay) {
    for (int index = map_definition::first_scene; index <= map_definition::last_scene; ++index)
        in.scenes().define(index, [this, index] { return build_battle_scene(index); });
}

// Registered for each scene index and run as part of that scene's load. The map made here is the
// one that initilize_player_ctrl later finds and dereferences, so it has to exist before the
// battle starts.
routine match_setup::build_battle_scene(int index) {
    in.create("map").add<battle_map>(map_definition::load(index));
    in.scenes().set_progress(0.8f);
    co_await next_frame();
    sv.on_battle_scene();
}

void match_setup::load_match() {
    // A room with an empty seat does not load: with max_player 4 and 3 players, the search is
    // stopped and begin is not reached.
    if (match.room.players.size() < match.room.max_player)
        return sv.search.stop_search_game();
    begin();
    loading.restart(loadingprp());
}

void match_setup::load_full_offline() {
    begin();
    loading.restart(loadingprp_full_offline());
}

void match_setup::begin() {
    game_ready = true;
    // A recording is only watched.
    if (!match.its_replay)
        mysv_mode = sv_mode::battle;
    sv.search.txt_btn_search = "در حال انتقال به صحنه ی نبرد...";
}

void match_setup::stop() {
    loading.stop();
    txt_panel_wait_others.reset();
    if (screen)
        screen->self().destroy();
}

void match_setup::reset() {
    game_ready = loaded = false;
    mysv_mode = sv_mode::mainmenu;
}

routine match_setup::load_scene() {
    if (!screen)
        screen = load_mngr::create(in);
    co_await wait(0.5s);
    for (in.scenes().load(get_lvl_nm_by_mode(match.room)); in.scenes().loading(); co_await next_frame())
        screen->show_progress(in.scenes().progress());
    screen->show_progress(1);
    co_await wait(0.5s);
    screen->self().destroy();
    // The count starts over here, so the disconnection that loadingprp asks for before an online
    // load is not held against the battle.
    sv.connection.nm_dc = 0;
    loaded = true;
    sv.on_battle_shown();
}

routine match_setup::loadingprp() {
    co_await wait(3s);
    // Cleared so that wait_for_start announces the player again over the new connection.
    sv.room.iamready_in_room = false;
    // The seat is kept: the connection comes back by itself, on the room's battle port if it has one.
    if (!match.offline_mode)
        sv.connection.disconnect();
    co_await load_scene();

    txt_panel_wait_others = waiting_for_others;
    if (match.offline_mode) {
        co_await wait(seconds(in.random.range(1, 3)));
        match.room.is_game_start = true;
    } else if (const bool started = co_await wait_for_start(); !started) {
        match.game_start = true;
        co_return sv.end_match({result_code::never_started});
    }

    if (is_ranked(match.selectedmode))
        online.matches.start_game();
    initilize_player_ctrl();
    if (!match.offline_mode) {
        txt_panel_wait_others = "آماده سازی نبرد.....";
        co_await wait(3s);
    }
    txt_panel_wait_others.reset();
    set_time();
    sv.on_apply_settings();
}

task<bool> match_setup::wait_for_start() {
    int left = store.GetInt("client_time_wait_for_start_macth", 20);
    // A stored limit of 0 or less skips the wait and counts as started. Otherwise the default of
    // 20 gives up to 20 rounds of a second each, and every round asks for the room's state, which
    // is how is_game_start can turn true.
    if (left <= 0)
        co_return true;
    while (!match.room.is_game_start && left > 0) {
        if (!sv.room.iamready_in_room)
            sv.room.send_iamready();
        co_await wait(1s);
        txt_panel_wait_others = waiting_for_others + std::to_string(--left);
        sv.room.get_room_info();
    }
    co_return match.room.is_game_start;
}

routine match_setup::loadingprp_full_offline() {
    co_await load_scene();
    const bool custom_game = match.selectedmode == gamemode::custome;
    if (custom_game)
        store.set_chksum("must_missile_update", 1);
    initilize_player_ctrl();
    // The tutorial's script and a recording keep their own time.
    if (custom_game)
        set_time();
    sv.on_apply_settings();
}

void match_setup::initilize_player_ctrl() {
    match.game_start = true;
    sv.fallback.stop();
    // The cast gives both branches the common type command_sink&, so the controller is set up the
    // same way whether its commands stay local or go to the server.
    command_sink& road = match.offline_mode ? static_cast<command_sink&>(offline_road) : sv.relay;
    pl_controller& player = set_up_battlefield(*in.find<battle_map>(), match, road);
    player.self().add<referee>(player);
    if (match.offline_mode) {
        // A recording holds what every player did, computer players' included.
        if (!match.its_replay)
            spawn_ai(player);
        sv.connection.suspend();
    }
    sv.on_battle_start(player);
}

// The hint and the own first-building countdown come before the connection monitor of the online modes.
void match_setup::set_time() {
    // The mode test is only half of the condition: starter itself does nothing in a match played
    // online.
    const auto by_mode = [this] {
        if (match.selectedmode >= gamemode::one_vs_ons)
            sv.net_chker.starter();
    };
    if (match.offline_mode)
        sv.referee()->set_time({}, by_mode);
    else
        sv.referee()->set_time(referee::server_clock{[this] { return sv.relay.match_time(); },
                                                     [this] { sv.relay.send_reg_time(); }},
                               by_mode);
}

} // namespace vx
