/*
 * Sets up a playable offline match in a world for other probes to stand on. The constructor makes
 * a room of two seats, copies the local player's identity from it into the match state, and then
 * builds the map, the battlefield, the optional computer player and the camera in that order. The
 * flag methods rely on seat 0 being the local player and seat 1 the opponent.
 */
#include "devtest/test_bench.h"

#include "ai/computer_player.h"
#include "battleui/camera/cam_mngr.h"
#include "core/battlefield.h"
#include "core/content/catalogue.h"
#include "core/map/battle_map.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "core/stored_settings.h"
#include "engine/world.h"
#include "match/simulation/simulated_match.h"

namespace vx {

test_bench::test_bench(world& in, const bench_options& setup) : in(in), relay(in) {
    const auto& items = in.service<catalogue>();
    write_first_run_defaults(in.service<safeCalculator>(), items);

    simulated_match::options seats{
        .seats = {{setup.my_faction}, {setup.other_faction, setup.computer_difficulty}}};
    match = {.room = simulated_match::make_room(items, seats),
             .selectedmode = gamemode::custome,
             .offline_mode = true,
             .game_start = true};
    // This refers into the match's own room, so it can only be taken once the match has been
    // assigned.
    const player_model& me = match.room.players[0];
    match.mynetid = me.netid;
    match.team_tag = me.teamtag;
    match.nm_country = me.nm_country;

    // The match must be filled in by now, since the map is chosen from its room and the
    // battlefield is set up from it.
    auto& map = in.create("map").add<battle_map>(map_definition::load(get_lvl_nm_by_mode(match.room)));
    player = &set_up_battlefield(map, match, relay);
    // This asks whether a difficulty was given, not whether it is above zero, so difficulty 0 also
    // brings a computer player.
    if (setup.computer_difficulty)
        spawn_ai(*player);
    in.create("camera").add<cam_mngr>(match, map.definition()).start_control();
}

vec3 test_bench::my_flag() const {
    return player->flag_of(match.room.players[0].netid);
}

vec3 test_bench::enemy_flag() const {
    return player->flag_of(match.room.players[1].netid);
}

} // namespace vx
