/*
 * Finds a place for a building on a square grid of plots around the flag. The constructor settles
 * the direction of the enemy and the rally point, then lays out the grid. For a request,
 * `wished_place` names an ideal spot by role, and the plots are tried from the nearest outwards
 * until one has room and passes the build rules. Shipyards skip all this and take one of the map's
 * docks.
 */
#include "ai/base_layout.h"

#include "ai/ai_seat.h"
#include "core/map/battle_map.h"
#include "core/objects/blueprint.h"
#include "core/objects/spawn.h"
#include "core/player/pl_controller.h"
#include "engine/navigation/navigation.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float plot_spacing = 6;
// Counted to each side of the flag, so the grid has 29 by 29 plots and reaches 84 from the flag
// along both axes.
constexpr int plots_each_way = 14;
// The navigation mesh keeps 2 from each wall, which leaves a lane of 3.
constexpr float lane = 7;
// In front of a factory's door, which faces -z.
constexpr float forecourt = 10;
constexpr float rally_distance = 62, rally_room = 14, flag_room = 4;

} // namespace

// `front` is declared before `rally` and has to stay so, because the search for the rally point
// reads it.
base_layout::base_layout(ai_seat& seat)
    : seat(seat), rules(seat.player, seat.netid), front(direction_of(seat.nearest_enemy_flag() - seat.flag)),
      rally(find_rally_point()) {
    for (int x = -plots_each_way; x <= plots_each_way; ++x)
        for (int z = -plots_each_way; z <= plots_each_way; ++z)
            plots.push_back(seat.flag + vec3(x, 0, z) * plot_spacing);
}

vec3 base_layout::find_rally_point() const {
    auto* ways = seat.player.world().find<navigation>();
    // Tries straight ahead first, then 15 degrees to either side, then 30 and so on up to 165, so
    // the point found is the one turned least from the enemy.
    for (float turn = 0; turn < 180; turn += 15)
        for (const float side : {turn, -turn}) {
            const vec3 point = seat.flag + euler(0, side, 0) * front * rally_distance;
            // Open ground is not enough: the army must also be able to walk there from the flag.
            if (seat.player.map.can_build_on(point, vec2(rally_room)) &&
                ways->check_path(seat.flag, point, nav_area::ground) == path_status::complete)
                return point;
        }
    return seat.flag;
}

std::optional<pose> base_layout::site_for(const catalogue_entry& item) const {
    if (item.role == building_role::navy) {
        for (const pose& dock : seat.player.map.definition().starts[seat.nm_index].docks)
            if (rules.check_near_flag(item, dock))
                return dock;
        return std::nullopt;
    }

    const vec3 wish = wished_place(item);
    // Sorts a copy, as the grid is shared by later calls. Squared distances give the same order as
    // true ones.
    auto nearest_first = plots;
    std::ranges::stable_sort(nearest_first, {},
                             [&](vec3 plot) { return glm::dot(plot - wish, plot - wish); });
    for (const vec3 plot : nearest_first)
        if (leaves_room(item, plot) && rules.check_near_flag(item, {plot}))
            return pose{plot};
    return std::nullopt;
}

vec3 base_layout::wished_place(const catalogue_entry& item) const {
    const vec3 whim = seat.random.in_unit_disc() * 14.f;
    switch (item.role) {
    case building_role::base:
        return seat.flag - front * 10.f;
    case building_role::gfactory:
        // With the rally point 62 away, this is about 28 from the flag, before the random shift of
        // up to 14.
        return glm::mix(seat.flag, rally, 0.45f) + whim;
    case building_role::antiair:
        return least_defended_place() + front * 10.f;
    case building_role::production:
        return seat.flag - front * 22.f + whim;
    default:
        return seat.flag + whim;
    }
}

vec3 base_layout::least_defended_place() const {
    const auto sites = seat.player.all_objs.buildings_of(seat.netid, building_role::antiair);
    vec3 place = seat.flag;
    float widest_gap = 0;
    for (const auto* building : seat.buildings) {
        // Without any anti-air site the gap stays infinite. The first building that is no shipyard
        // then wins, since a later infinity is not greater.
        float gap = INFINITY;
        for (const auto* site : sites)
            gap = std::min(gap, flat_distance(site->position(), building->position()));
        if (gap > widest_gap && building->item->role != building_role::navy) {
            widest_gap = gap;
            place = building->position();
        }
    }
    return place;
}

box base_layout::ground_of(const catalogue_entry& item, vec3 at) const {
    box ground = footprint(*seat.player.world().service<const blueprints>()[item].model(), {at});
    if (item.role == building_role::gfactory) {
        // Moving the centre by half the forecourt and growing the half size by as much extends the
        // -z side alone. A span of -8 to 8 becomes -18 to 8.
        ground.center.z -= forecourt / 2;
        ground.half_size.z += forecourt / 2;
    }
    return ground;
}

bool base_layout::leaves_room(const catalogue_entry& item, vec3 at) const {
    const box wanted = ground_of(item, at);
    const auto crowds = [&](const strct_obj_base* other) {
        const box taken = ground_of(*other->item, other->position());
        // Free space between the two boxes along each axis, negative where they overlap. Centres
        // 20 apart with half sizes 6 and 8 leave 6, which is under the lane. The building crowds
        // only if the other axis is short too.
        const vec3 gap = glm::abs(taken.center - wanted.center) - taken.half_size - wanted.half_size;
        return gap.x < lane && gap.z < lane;
    };
    // Keeps the flag and the gathering ground clear. If the rally point fell back to the flag, the
    // larger distance applies around the flag.
    return wanted.distance(seat.flag) > flag_room && wanted.distance(rally) > rally_room &&
           std::ranges::none_of(seat.buildings, crowds) &&
           seat.player.map.can_build_on(wanted.center,
                                        vec2(wanted.half_size.x, wanted.half_size.z) + lane / 2);
}

} // namespace vx
