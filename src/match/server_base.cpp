#include "match/server_base.h"

#include "core/battlefield.h"
#include "core/map/battle_map.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "match/referee.h"

namespace vx {

server_base::server_base(world& in) : routine_owner(in.clock()), in(in), offline_road(in) {
    in.provide(*this);
    for (int index = map_definition::first_scene; index <= map_definition::last_scene; ++index)
        in.scenes().define(index, [this, index] { return build_battle_scene(index); });
}

pl_controller* server_base::myplctrl() const {
    return in.find_service<pl_controller>();
}

referee* server_base::referee() const {
    return umpire.get();
}

routine server_base::build_battle_scene(int index) {
    in.create("map").add<battle_map>(map_definition::load(index));
    in.scenes().set_progress(0.8f);
    co_await next_frame();
    on_battle_scene();
}

void server_base::start_custom_game() {
    match.selectedmode = gamemode::custome;
    match.offline_mode = true;
    run(loadingprp_full_offline());
}

routine server_base::loadingprp_full_offline() {
    co_await wait(0.5s);
    in.scenes().load(get_lvl_nm_by_mode(match.room));
    while (in.scenes().loading())
        co_await next_frame();
    co_await wait(0.5s);

    in.service<safeCalculator>().set_chksum("must_missile_update", 1, true);
    initilize_player_ctrl();
    umpire->set_time();
}

void server_base::initilize_player_ctrl() {
    match.game_start = true;
    pl_controller& player = set_up_battlefield(*in.find<battle_map>(), match, offline_road);
    umpire = player.self().add<vx::referee>(player);
    umpire->on_end.subscribe(*this, [this](const verdict& result) {
        on_result(result);
        run(dest_all());
    });
    on_battle_start(player);
}

routine server_base::dest_all() {
    co_await wait(1s);
    if (auto* player = myplctrl())
        player->dest_all();
}

void server_base::return_to_menu() {
    stop_routines();
    match.game_start = match.game_end = match.first_builded = false;
    in.scenes().load(menu_scene);
}

} // namespace vx
