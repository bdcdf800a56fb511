/*
 * Turns a touched point into a marker, a verdict on its place and the pose to send. The order
 * matters: set_cursore_position moves the marker, check_near_flag judges it where it then stands,
 * and place reports the result.
 */
#include "battleui/build/build_cursor.h"

#include "battleui/hud/hud_style.h"
#include "core/map/battle_map.h"
#include "core/objects/blueprint.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float marker_height = 0.5f, snapping_radius = 10;
constexpr color usable_tint{0, 1, 0, 1}, unusable_tint{1, 0, 0, 1};

} // namespace

build_cursor::build_cursor(pl_controller& player, const catalogue_entry& item, tractor_cache& vehicles,
                           bool debug_mode)
    : player(player), item(item), rules(player, player.match.mynetid) {
    // Only a pointer is kept, so the caller's cache must outlive this cursor.
    rules.cache = &vehicles;
    rules.debug_mode = debug_mode;
}

// The other methods use the marker and its views without a null check, so they may be called only
// after this has run.
void build_cursor::awake() {
    const model_ptr& shape = world().service<const blueprints>()[item].model();
    marker = &self().create_child("marker");
    ghost = &marker->add<model_view>(shape);
    ghost->casts_shadow = false;
    ghost->skin = {.primary = ui::theme::white, .secondary = rgb(0xb0b0b0)};

    const vec3 reach = footprint(*shape, {}).half_size;
    plot = &marker->add<decal_view>();
    plot->picture = decal_view::mark::square;
    // Twice the half size plus a margin of half a unit on each side: a half size of 4 by 6 gives a
    // plot of 9 by 13.
    plot->size = vec2(reach.x, reach.z) * 2.f + 1.f;
}

void build_cursor::set_cursore_position(vec3 point) {
    touched = point;
    if (item.role != building_role::navy) {
        marker->set_position({point.x, marker_height, point.z});
        marker->set_active(true);
        return;
    }
    // The marker's last place decides, so that it holds on to a dock until another is nearer to the finger.
    const map_definition& map = player.map.definition();
    // Measured from the player's flag to the finger, not to the dock.
    const float d = glm::distance(point, player.flag_of(player.match.mynetid));
    const pose dock = rules.nearest_dock(point);
    const vec3 on_dock{dock.position.x, marker_height, dock.position.z};
    // Tests where the marker stood before this call. If it was 25 from the dock and the finger is
    // now 5 from it, this call only moves the marker to the finger, and the next one snaps it.
    if (d >= map.min_build_distance_sea && d <= map.max_build_distance_sea &&
        glm::distance(on_dock, marker->position()) < snapping_radius) {
        marker->set_pose({on_dock, dock.rotation});
        its_in_sea = true;
    } else {
        marker->set_position(point);
        its_in_sea = false;
    }
    marker->set_active(true);
}

void build_cursor::check_near_flag() {
    can_use = rules.check_near_flag(item, marker->world_pose(), its_in_sea);
    const color verdict = can_use ? usable_tint : unusable_tint;
    plot->tint = verdict;
    ghost->tint = verdict;
}

pose build_cursor::place() const {
    // A yard goes where the marker snapped, with the dock's rotation, although the finger may be
    // elsewhere.
    if (item.role == building_role::navy)
        return {flat(marker->position()), marker->rotation()};
    return {flat(touched), quat(0, 0, 0, 0)};
}

} // namespace vx
