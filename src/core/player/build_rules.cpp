#include "core/player/build_rules.h"

#include <algorithm>

#include "core/capture/capture_point.h"
#include "core/map/battle_map.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/chkcollide.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/space/geometry.h"
#include "engine/space/space.h"
#include "engine/world.h"

#include <fmt/format.h>
#include <glm/gtx/norm.hpp>

namespace vx {
namespace {

// The usual build radius and that around zones: on the new ground maps, and on the older, tighter ones.
constexpr float wide_radius = 90, wide_zone_radius = 60;
constexpr float tight_radius = 75, tight_zone_radius = 45;
constexpr float dock_tolerance = 5;
constexpr vec3 flag_half_size{1, 4, 1};

box footprint_of(pl_controller& player, const catalogue_entry& item, const pose& at) {
    return footprint(*player.world().service<const blueprints>()[item].model(), at);
}

bool covers_a_flag(const pl_controller& player, const box& cursor) {
    const auto covers = [&](vec3 flag) {
        return chkcollide::AreBoxesColliding(cursor, {flag, flag_half_size});
    };
    return std::ranges::any_of(player.map.definition().starts,
                               [&](auto& start) { return covers(start.flag); }) ||
           std::ranges::any_of(player.all_zone, [&](auto* zone) { return covers(zone->position()); });
}

} // namespace

bool build_rules::chk_can_build(const catalogue_entry& item) const {
    if (is_ruled_out(item))
        return false;
    const auto stands = [&](const std::string& id) {
        // A navy yard counts from its placement on; everything else must be finished.
        const catalogue_entry& needed = *player.items.find(id);
        return needed.role == building_role::navy ? !player.all_objs.buildings_of(owner, needed.role).empty()
                                                  : player.all_objs.has_built(owner, needed);
    };
    return std::ranges::all_of(item.needs, stands) &&
           (item.needs_one_of.empty() || std::ranges::any_of(item.needs_one_of, stands)) &&
           (item.needs_ability.empty() || player.all_objs.has_ability(owner, item.needs_ability));
}

bool build_rules::is_ruled_out(const catalogue_entry& item) const {
    return have_another_restrict_building(item) ||
           (item.must_only_in_ground_mode && player.match.room.battle_mode == map_kind::classic);
}

bool build_rules::have_another_restrict_building(const catalogue_entry& item) const {
    return item.one_of_a_kind && !player.all_objs.buildings_of(owner, item.role).empty();
}

float build_rules::distance(const catalogue_entry& item) const {
    const bool tight = player.match.room.battle_mode != map_kind::new_ground;
    return tight && int(item.build_distance) == wide_radius ? tight_radius : item.build_distance;
}

float build_rules::zonedistance(const catalogue_entry& item) const {
    if (player.match.room.battle_mode == map_kind::new_ground)
        return wide_zone_radius;
    return int(item.build_distance) == wide_radius ? tight_zone_radius : item.zone_build_distance;
}

bool build_rules::check_near_flag(const catalogue_entry& item, const pose& at, bool in_sea) const {
    const vec3 p = at.position;
    const box cursor = footprint_of(player, item, {flat(p), at.rotation});
    // Our maps' water is an obstacle for a building that stands on land.
    const vec3 reach = upright_half_size(cursor);
    const bool near = this->near(cursor) || (item.role != building_role::navy &&
                                             !player.map.can_build_on(flat(p), {reach.x, reach.z}));

    const bool by_own_flag = glm::distance(p, player.flag_of(owner)) < distance(item) && !near;
    bool by_vehicle = false;
    if (debug_mode) {
        by_vehicle = chk_near_flag_and_tractor_pos(item, p);
        log_info(player.world(), fmt::format("dist <distance and cursur not near{}", by_own_flag));
        log_info(player.world(), fmt::format("chk_near_flag_and_tractor_pos{}", by_vehicle));
        log_info(player.world(), fmt::format("chk_cursor_not near{}", !near));
    } else if (!by_own_flag) {
        by_vehicle = chk_near_flag_and_tractor_pos(item, p);
    }
    if (!by_own_flag && !(by_vehicle && !near))
        return false;

    if (item.must_in_show_area)
        return is_revealed(p);
    if (item.role == building_role::navy)
        return glm::distance(nearest_dock(p).position, p) < dock_tolerance && in_sea;
    return true;
}

pose build_rules::nearest_dock(vec3 to) const {
    const auto& starts = player.map.definition().starts;
    return std::ranges::min(starts[player.get_netid_index(owner) % starts.size()].docks, {},
                            [&](const pose& dock) { return glm::length2(dock.position - to); });
}

bool build_rules::chk_collide_with_another(const catalogue_entry& item, const pose& at) const {
    const box placed = footprint_of(player, item, at);
    return std::ranges::any_of(player.all_objs.buildings(), [&](const strct_obj_base* other) {
        return other->alive() &&
               chkcollide::AreBoxesColliding(placed, chkcollide::oriented_box(*other->mybox));
    });
}

bool build_rules::near(const box& cursor) const {
    if (player.map.surface_at(cursor.center.x, cursor.center.z) == surface::blocked ||
        covers_a_flag(player, cursor))
        return true;
    std::vector<collider*> touched;
    player.world().space().overlap_box(cursor, layer::match_objects, touched);
    return !touched.empty();
}

const std::vector<handle<tractor_builder>>& build_rules::tractors() const {
    const double now = player.world().clock().game_time();
    tractor_cache& found = cache ? *cache : own_cache;
    if (found.cachedTractors.empty() || now - found.lastCacheTime > tractor_cache::CACHE_REFRESH_TIME) {
        found.cachedTractors.clear();
        player.world().each<tractor_builder>([&](tractor_builder& vehicle) {
            if (!vehicle.self().doomed())
                found.cachedTractors.emplace_back(vehicle);
        });
        found.lastCacheTime = now;
    }
    return found.cachedTractors;
}

bool build_rules::chk_near_flag_and_tractor_pos(const catalogue_entry& item, vec3 point) const {
    const map_definition& map = player.map.definition();
    for (const auto& cached : tractors()) {
        const auto* vehicle = cached.get();
        const auto* unit = vehicle ? vehicle->get<strct_obj_base>() : nullptr;
        if (!unit || !unit->alive() || unit->uid.owner != owner)
            continue;
        const float r = player.settings.GetFloat(myfunc_helper::find_radar_range(vehicle->basekey), 0);
        const auto covers = [&](vec3 center, float radius) {
            return glm::distance(point, center) <= radius && glm::distance(point, unit->position()) <= r &&
                   opens_area(center, radius);
        };
        // CheckPositionInFlags
        for (std::size_t i = 0; i < map.starts.size(); ++i)
            if (covers(map.starts[i].flag, distance(item))) {
                if (debug_mode)
                    log_info(player.world(), fmt::format("InFlags: {}", i));
                return true;
            }
        // CheckPositionInZones
        for (const auto* zone : player.all_zone)
            if (covers(zone->position(), zonedistance(item)))
                return true;
    }
    return false;
}

// find_another_own_unbiuld: an outpost grows one building at a time.
bool build_rules::opens_area(vec3 center, float radius) const {
    return std::ranges::none_of(player.all_objs.buildings_of(owner), [&](const strct_obj_base* own) {
        return !own->built() && chkcollide::IsColliding(center, *own->mybox, radius);
    });
}

bool build_rules::is_revealed(vec3 point) const {
    bool revealed = false;
    player.world().each<revealed_area>([&](revealed_area& area) {
        revealed |= area.owner == owner && area.radius >= glm::distance(area.position(), point);
    });
    return revealed;
}

} // namespace vx
