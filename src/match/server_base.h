// The match coordinator. It lives as long as the app, takes a room from the menu into its battle scene and
// back, and holds what the rules know of the match. A service of the world.
#pragma once

#include "core/match_state.h"
#include "core/player/local_relay.h"
#include "engine/event.h"
#include "engine/scheduler.h"
#include "match/scenes.h"
#include "match/verdict.h"

namespace vx {

class pl_controller;
class referee;

class server_base : public routine_owner {
public:
    explicit server_base(world& in);

    match_state match;

    // Starts the offline custom game on the room and the local player that `match` holds.
    void start_custom_game();
    // Leaves the battle scene for the menu, ready for another match.
    void return_to_menu();

    // Null until the battle starts.
    pl_controller* myplctrl() const;
    vx::referee* referee() const;

    // The battle scene holds its map: time to make its screen and camera.
    event<> on_battle_scene;
    // The player controller and the referee exist; the timers start right after.
    event<pl_controller&> on_battle_start;
    event<const verdict&> on_result;

private:
    routine build_battle_scene(int index);
    routine loadingprp_full_offline();
    void initilize_player_ctrl();
    routine dest_all();

    world& in;
    local_relay offline_road;
    handle<vx::referee> umpire;
};

} // namespace vx
