/*
 * Decides whether a player may place a building at a pose. `breaks` asks the rules in order and
 * names the first one broken; the place rule joins the player's own flag, the areas that builder
 * vehicles open round flags and zones, and the extra demands of revealed ground and docks. The
 * member `by` sets the strictness: the owner's judge goes by the present state, while a peer's
 * judge widens distances and also counts recent losses, because two copies of the match are never
 * quite in step. Destroyed revealed areas note themselves as losses for that purpose.
 */
#include "core/player/build_rules.h"

#include <algorithm>

#include "core/capture/capture_point.h"
#include "core/map/battle_map.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/chkcollide.h"
#include "core/objects/construct.h"
#include "core/objects/health.h"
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
// Half sizes: a flag takes up a box 2 wide, 8 high and 2 deep, centred on its point.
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

// The order decides which rule is reported when several are broken. A player whom the match does
// not know breaks the faction rule.
broken_rule build_rules::breaks(const catalogue_entry& item, const pose& at) const {
    const player_model* placer = player.match.find_player(owner);
    if (!placer || item.faction != placer->nm_country)
        return broken_rule::faction;
    // `chk_can_build` asks this again through `is_ruled_out`. Asked here first, a second
    // one-of-a-kind building is reported as that and not as a missing prerequisite.
    if (have_another_restrict_building(item))
        return broken_rule::one_of_a_kind;
    if (chk_collide_with_another(item, at))
        return broken_rule::overlap;
    if (!chk_can_build(item))
        return broken_rule::prerequisite;
    if (!check_near_flag(item, at))
        return broken_rule::place;
    return broken_rule::none;
}

bool build_rules::chk_can_build(const catalogue_entry& item) const {
    if (is_ruled_out(item))
        return false;
    const auto needed = [&](const std::string& id) { return stands(*player.items.find(id)); };
    // All of `needs` must stand, but one of `needs_one_of` is enough. `any_of` is false for an
    // empty list, so an item without alternatives needs the separate test, while `all_of` passes
    // an empty `needs` by itself.
    return std::ranges::all_of(item.needs, needed) &&
           (item.needs_one_of.empty() || std::ranges::any_of(item.needs_one_of, needed)) &&
           (item.needs_ability.empty() || has_ability(item.needs_ability));
}

// A navy yard counts from its placement on; everything else must be finished. For a peer's placement, this
// copy may still be raising what the owner's game has finished, or have lost a moment ago what stood there.
bool build_rules::stands(const catalogue_entry& needed) const {
    // For a navy yard, any living one of the owner's with that role will do, not just the entry
    // asked for.
    if (by == judge::owner)
        return needed.role == building_role::navy ? !player.all_objs.buildings_of(owner, needed.role).empty()
                                                  : player.all_objs.has_built(owner, needed);
    return std::ranges::any_of(player.all_objs.buildings(),
                               [&](const strct_obj_base* each) {
                                   return each->item == &needed && each->uid.owner == owner;
                               }) ||
           std::ranges::any_of(player.lost.lately(player.game_time()), [&](const recent_losses::loss& gone) {
               return gone.item == &needed && gone.owner == owner;
           });
}

bool build_rules::has_ability(std::string_view name) const {
    if (by == judge::owner)
        return player.all_objs.has_ability(owner, name);
    const auto has = [&](const auto& abilities) { return std::ranges::count(abilities, name) > 0; };
    // As in `stands`, life is not tested for a peer's placement. The abilities of a building
    // already gone come from the copy that its `on_destroy` put in the loss.
    return std::ranges::any_of(player.all_objs.buildings(),
                               [&](const strct_obj_base* each) {
                                   return each->uid.owner == owner && has(each->abilities);
                               }) ||
           std::ranges::any_of(player.lost.lately(player.game_time()), [&](const recent_losses::loss& gone) {
               return gone.owner == owner && has(gone.abilities);
           });
}

// Whether a building still takes up its ground or its one-of-a-kind place. For the owner every
// living one does. For a peer's placement, one that is spent on this copy or being sold does not,
// since it may already be gone on the placing player's copy.
bool build_rules::blocks(const strct_obj_base& building) const {
    return building.alive() &&
           (by == judge::owner || (!building.myhealth->spent_here() &&
                                   !(building.myconstruct && building.myconstruct->being_sold)));
}

bool build_rules::is_ruled_out(const catalogue_entry& item) const {
    return have_another_restrict_building(item) ||
           (item.must_only_in_ground_mode && player.match.room.battle_mode == map_kind::classic);
}

bool build_rules::have_another_restrict_building(const catalogue_entry& item) const {
    return item.one_of_a_kind &&
           std::ranges::any_of(player.all_objs.buildings_of(owner, item.role),
                               [&](const strct_obj_base* each) { return blocks(*each); });
}

// Only the usual radius shrinks on the tighter maps: 90 becomes 75 there, while an item with 60
// keeps 60. On a `new_ground` map each item keeps its own distance. The cast drops the fraction,
// so 90.5 counts as 90 too.
float build_rules::distance(const catalogue_entry& item) const {
    const bool tight = player.match.room.battle_mode != map_kind::new_ground;
    return tight && int(item.build_distance) == wide_radius ? tight_radius : item.build_distance;
}

// On a `new_ground` map this is 60 whatever the item says. Elsewhere the choice goes by
// `build_distance`, not by the zone distance: an item with 90 there gets 45, and the others use
// their own `zone_build_distance`.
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
    // True when something is in the way of the placement. The local hides the method of the same
    // name, hence `this->`. Navy yards skip the land test, as they stand in water.
    const bool near = this->near(cursor) || (item.role != building_role::navy &&
                                             !player.map.can_build_on(flat(p), {reach.x, reach.z}));

    const float radius = distance(item) + (by == judge::peer ? edge_tolerance : 0);
    // Already includes that nothing is in the way, so the test below has to ask for that only on
    // the vehicle's side.
    const bool by_own_flag = glm::distance(p, player.flag_of(owner)) < radius && !near;
    bool by_vehicle = false;
    // In debug mode the vehicles are searched even when the own flag suffices, so that both
    // results can be logged. The verdict is the same either way.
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

    // An item with this mark must pass the area test above and lie in revealed ground as well. It
    // returns here, so the dock rule is not asked for it.
    if (item.must_in_show_area)
        return is_revealed(p);
    // A yard must lie less than 5 from a dock of the owner's start, and the caller must have found
    // it `in_sea`.
    if (item.role == building_role::navy)
        return glm::distance(nearest_dock(p).position, p) < dock_tolerance && in_sea;
    return true;
}

// Players beyond the number of starts wrap round: with 4 starts, index 5 uses start 1. The map
// needs at least one start, and that start at least one dock, as `min` has no result for an empty
// range. Squared lengths are enough to compare.
pose build_rules::nearest_dock(vec3 to) const {
    const auto& starts = player.map.definition().starts;
    return std::ranges::min(starts[player.get_netid_index(owner) % starts.size()].docks, {},
                            [&](const pose& dock) { return glm::length2(dock.position - to); });
}

// Compares turned boxes, and against buildings only. Units in the way are a matter for `near`, and
// only for the owner.
bool build_rules::chk_collide_with_another(const catalogue_entry& item, const pose& at) const {
    const box placed = footprint_of(player, item, at);
    return std::ranges::any_of(player.all_objs.buildings(), [&](const strct_obj_base* other) {
        return blocks(*other) &&
               chkcollide::AreBoxesColliding(placed, chkcollide::oriented_box(*other->mybox));
    });
}

bool build_rules::near(const box& cursor) const {
    if (player.map.surface_at(cursor.center.x, cursor.center.z) == surface::blocked ||
        covers_a_flag(player, cursor))
        return true;
    // Units stand a little apart on each copy; for a peer's placement, the buildings are the overlap rule's.
    if (by == judge::peer)
        return false;
    // For the owner, any match object that touches the box counts, units as well as buildings,
    // whoever owns it.
    std::vector<collider*> touched;
    player.world().space().overlap_box(cursor, layer::match_objects, touched);
    return !touched.empty();
}

bool build_rules::spot_taken(const box& cursor) const {
    // The owner's `near` has looked at every match object already.
    const bool touches = near(cursor);
    // For a peer, `near` has looked only at the ground and the flags, so the buildings are tested
    // here, with the same `blocks` as the overlap rule.
    if (touches || by == judge::owner)
        return touches;
    std::vector<collider*> touched;
    player.world().space().overlap_box(cursor, layer::match_objects, touched);
    return std::ranges::any_of(touched, [&](const collider* each) {
        const strct_obj_base* found = strct_obj_base::of(*each);
        return found && found->is(unit_type::building) && blocks(*found);
    });
}

// Keeps the builder vehicles of all players, so callers must filter by owner. The list is shared
// through `cache` where one is set. Between refreshes it may lack a new vehicle or hold a handle
// whose vehicle has gone, so each handle must be tested before use.
const std::vector<handle<tractor_builder>>& build_rules::tractors() const {
    const double now = player.world().clock().game_time();
    tractor_cache& found = cache ? *cache : own_cache;
    // An empty list is never taken as fresh: while no vehicle exists each call searches again, and
    // the first one is found at once.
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

// The point must lie both within the radius of a flag or zone and within the reach of one of the
// owner's vehicles. With a flag radius of 75 and a reach of 40, a point 70 from the flag and 30
// from the vehicle passes, and one 50 from the vehicle does not. The flag of every start is tried,
// not just the owner's.
bool build_rules::chk_near_flag_and_tractor_pos(const catalogue_entry& item, vec3 point) const {
    const map_definition& map = player.map.definition();
    const bool peer = by == judge::peer;
    // A vehicle at `at` that reaches `r` opens the area round a flag or a zone that covers the point.
    const auto opens = [&](vec3 at, float r) {
        const auto covers = [&](vec3 center, float radius) {
            // The two distances come first, so the walk over the owner's buildings in `opens_area`
            // runs only for an area that already fits.
            return glm::distance(point, center) <= radius + (peer ? edge_tolerance : 0) &&
                   glm::distance(point, at) <= r + (peer ? peer_drift : 0) && opens_area(center, radius);
        };
        // CheckPositionInFlags
        for (std::size_t i = 0; i < map.starts.size(); ++i)
            if (covers(map.starts[i].flag, distance(item))) {
                if (debug_mode)
                    log_info(player.world(), fmt::format("InFlags: {}", i));
                return true;
            }
        // CheckPositionInZones
        return std::ranges::any_of(
            player.all_zone, [&](const auto* zone) { return covers(zone->position(), zonedistance(item)); });
    };
    for (const auto& cached : tractors()) {
        const auto* vehicle = cached.get();
        const auto* unit = vehicle ? vehicle->get<strct_obj_base>() : nullptr;
        // A vehicle that is dead on this copy still counts for a peer, whose game may have judged
        // the placement while it lived.
        if (!unit || !(peer || unit->alive()) || unit->uid.owner != owner)
            continue;
        if (opens(unit->position(),
                  player.settings.GetFloat(myfunc_helper::find_radar_range(vehicle->basekey), 0)))
            return true;
    }
    // For a peer, also a vehicle that went a moment ago.
    return peer && std::ranges::any_of(player.lost.lately(player.game_time()), [&](const auto& gone) {
               // `gone.reach` is the radar range that `strct_obj_base::on_destroy` read from the
               // settings, found in the same way as for a standing vehicle above.
               return gone.what == recent_losses::kind::builder && gone.owner == owner &&
                      opens(gone.position, gone.reach);
           });
}

// find_another_own_unbiuld: an outpost grows one building at a time. A peer's game may have finished there
// what this copy still raises.
bool build_rules::opens_area(vec3 center, float radius) const {
    // For the owner, one unfinished building of their own that touches the circle closes the area
    // until it is finished or destroyed.
    return by == judge::peer ||
           std::ranges::none_of(player.all_objs.buildings_of(owner), [&](const strct_obj_base* own) {
               return !own->built() && chkcollide::IsColliding(center, *own->mybox, radius);
           });
}

// The edge of an area counts as inside: a radius of 20 reveals a point exactly 20 away. For a
// peer, `peer_drift` widens each area, and areas that went recently count as well.
bool build_rules::is_revealed(vec3 point) const {
    const bool peer = by == judge::peer;
    const float drift = peer ? peer_drift : 0;
    bool revealed = false;
    player.world().each<revealed_area>([&](revealed_area& area) {
        revealed |= area.owner == owner && area.radius + drift >= glm::distance(area.position(), point);
    });
    if (peer)
        for (const recent_losses::loss& gone : player.lost.lately(player.game_time()))
            revealed |= gone.what == recent_losses::kind::reveal && gone.owner == owner &&
                        gone.reach + drift >= glm::distance(gone.position, point);
    return revealed;
}

// Stores the radius as `reach`, which `is_revealed` reads back. In a world without a controller
// nothing is noted.
void revealed_area::on_destroy() {
    if (auto* player = world().find_service<pl_controller>())
        player->lost.note({.what = recent_losses::kind::reveal,
                           .owner = owner,
                           .position = position(),
                           .reach = radius,
                           .when = player->game_time()});
}

} // namespace vx
