/*
 * Furnishes a battle: it creates the player controller, plants a flag at each start and, outside
 * the tutorial, adds the capture points and oil rigs. The controller comes first because the props
 * are made through its world and the objectives are recorded in its lists. It also picks the scene
 * number for a room.
 */
#include "core/battlefield.h"

#include "core/art/model_library.h"
#include "core/capture/capture_point.h"
#include "core/capture/oil_rig.h"
#include "core/map/battle_map.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/model_view.h"
#include "engine/navigation/navigation.h"
#include "engine/world.h"

namespace vx {
namespace {

object& put_prop(pl_controller& player, const std::string& model, vec3 at, int slot) {
    object& prop = player.world().create(model, {at});
    // The model library is asked for only when the player is drawn, so an undrawn battle gets the
    // same objects without views. Slot -1 is passed for a prop that belongs to no seat.
    if (player.drawn)
        prop.add<model_view>(player.world().service<model_library>().get(model)).trim = player_color(slot);
    return prop;
}

object& put_rig(pl_controller& player, const map_rig& plan) {
    object& rig = put_prop(player, "oil_rig", plan.position, -1);
    // The box's half side is three quarters of the radius, so a platform of radius 20 blocks a
    // square 30 wide.
    rig.add<nav_obstacle>(box{.half_size = vec3(map_rig::platform_radius * 0.75f)});
    auto& slots = player.all_oil_rig.emplace_back(&rig.add<oil_rig>())->landing_str;
    for (const auto& slot : plan.slots)
        slots.push_back({slot.landing, slot.approach});
    return rig;
}

void put_objectives(pl_controller& player, const map_definition& map) {
    // Mode 1 places the one fixed rig, which gets no capture point. Mode 2 places the map's rigs,
    // each to be captured by ships. The default of 0 places none.
    const float oil_mode = player.settings.GetFloat("sv_is_oil_mode", 0);
    const auto add_point = [&](std::vector<capture_point*>& all, object& to, unit_type taken_by,
                               float radius) {
        // The index is the list's size before the push, so zones and rigs are each numbered from 0
        // in their own list.
        all.push_back(&to.add<capture_point>(player, taken_by, int(all.size()), radius));
        // In mode 2 this applies to the flag zones as well as to the rigs.
        if (oil_mode == 2)
            all.back()->Starter();
    };

    for (const auto& zone : map.zones)
        add_point(player.all_zone, put_prop(player, "flag", zone.position, -1), unit_type::ground_unit,
                  zone.capture_radius);
    if (oil_mode == 1)
        put_rig(player, map.fixed_rig);
    if (oil_mode == 2)
        for (const auto& rig : map.rigs)
            add_point(player.all_captured_rig, put_rig(player, rig), unit_type::navy, rig.capture_radius);
}

} // namespace

int get_lvl_nm_by_mode(const room_model& room) {
    if (room.battle_mode < map_kind::classic || room.battle_mode > map_kind::new_ground)
        return 0;
    // Each mode has two neighbouring scenes, the second for more than two players. A battle_mode
    // of 2 would give first_scene + 4 for two players and first_scene + 5 for three.
    return map_definition::first_scene + room.battle_mode * 2 + (room.players.size() > 2 ? 1 : 0);
}

pl_controller& set_up_battlefield(battle_map& map, match_state& match, command_sink& sv) {
    auto& player = map.world().create("player controller").add<pl_controller>(map.world(), map, match, sv);
    for (int slot = 0; slot < std::ssize(map.definition().starts); ++slot) {
        // Every seat of the room has its colour, an empty one's too.
        const bool in_room = slot < std::ssize(match.room.players);
        put_prop(player, "flag", flagpole_of(player, slot), in_room ? slot : -1);
    }
    if (match.selectedmode != gamemode::learn)
        put_objectives(player, map.definition());
    return player;
}

// In the tutorial the others' buildings stand on their very starts, so their poles make room.
vec3 flagpole_of(const pl_controller& player, int slot) {
    const auto& starts = player.map.definition().starts;
    const bool aside = player.match.selectedmode == gamemode::learn && slot != player.match.myindex;
    // Slots beyond the last start wrap round, so slot 5 of 4 starts uses start 1; the map must
    // have at least one. The player's own pole stays in place even in the tutorial.
    return starts[slot % starts.size()].flag + vec3(aside ? -7 : 0, 0, 0);
}

} // namespace vx
