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

void add_ring(object& parent, vec3 center, float radius, float width, float fill_alpha) {
    auto& ring = parent.create_child("guide").add<ring_view>();
    ring.self().set_position(center + axis::up * marker_height);
    ring.radius = radius;
    ring.width = width;
    ring.fill_alpha = fill_alpha;
    ring.tint = rgb(0xb8ffc8, 0.85f);
}

} // namespace

build_cursor::build_cursor(pl_controller& player, const catalogue_entry& item)
    : player(player), item(item), rules(player, player.match.mynetid) {}

void build_cursor::awake() {
    const model_ptr& shape = world().service<const blueprints>()[item].model();
    marker = &self().create_child("marker");
    ghost = &marker->add<model_view>(shape);
    ghost->casts_shadow = false;
    ghost->skin = {.primary = ui::theme::white, .secondary = rgb(0xb0b0b0)};

    const vec3 reach = footprint(*shape, {}).half_size;
    plot = &marker->add<decal_view>();
    plot->picture = decal_view::mark::square;
    plot->size = vec2(reach.x, reach.z) * 2.f + 1.f;
    add_guides();
}

void build_cursor::add_guides() {
    const std::string& me = player.match.mynetid;
    add_ring(self(), player.flag_of(me), rules.distance(item), 0.6f, 0);
    if (item.role == building_role::navy)
        for (const pose& dock : player.map.definition().starts[player.get_netid_index(me)].docks)
            add_ring(self(), dock.position, 4, 0.35f, 0.25f);
    if (item.must_in_show_area)
        world().each<revealed_area>([&](revealed_area& area) {
            if (area.owner == me)
                add_ring(self(), flat(area.position()), area.radius, 0.35f, 0.1f);
        });
}

// The marker's last place decides, so that it holds on to a dock until another is nearer to the finger.
std::optional<pose> build_cursor::dock_for(vec3 point) const {
    if (item.role != building_role::navy)
        return std::nullopt;
    const map_definition& map = player.map.definition();
    const float from_flag = glm::distance(point, player.flag_of(player.match.mynetid));
    const pose dock = rules.nearest_dock(point);
    const bool snaps = from_flag >= map.min_build_distance_sea && from_flag <= map.max_build_distance_sea &&
                       flat_distance(dock.position, marker->position()) < snapping_radius;
    return snaps ? std::optional(dock) : std::nullopt;
}

void build_cursor::set_cursore_position(vec3 point) {
    const auto dock = dock_for(point);
    const pose at = dock.value_or(pose{point});
    marker->set_pose({flat(at.position) + axis::up * marker_height, at.rotation});

    can_use = (dock || item.role != building_role::navy) && rules.check_near_flag(item, place());
    const color verdict = can_use ? hud::usable : hud::unusable;
    plot->tint = ui::theme::faded(verdict, 0.7f);
    ghost->tint = ui::theme::faded(glm::mix(verdict, ui::theme::white, 0.3f), 0.75f);
}

} // namespace vx
