/*
 * Keeps the list of enemies that one computer player has found, and answers questions about it.
 * survey drops the dead and returns what revealed areas show without storing it; the caller hands
 * those to add, which also lets it share them with the team. The queries skip entries that cannot
 * be aimed at now but leave them on the list, so they count again once that passes.
 */
#include "ai/known_enemies.h"

#include "ai/ai_seat.h"
#include "core/map/battle_map.h"
#include "core/objects/hidden.h"
#include "core/player/build_rules.h"
#include "core/player/pl_controller.h"
#include "engine/space/space.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float base_radius = 85;

// The handle is tested first, as the object behind it may be gone and the other tests read from
// it.
bool can_be_aimed_at(const handle<strct_obj_base>& enemy) {
    return enemy && enemy->alive() && enemy->self().active() && !enemy->myhide->hide_protected;
}

} // namespace

// The result matters to the caller: computer_player shares a find with its team only when this
// returns true. Refusing known enemies also keeps duplicates out of the list.
bool known_enemies::add(strct_obj_base& enemy) {
    const bool passing =
        enemy.is(unit_type::missile) || enemy.is(unit_type::airplane) || enemy.is(unit_type::dron);
    if (passing || enemy.team == seat.team || !enemy.alive() || knows(enemy))
        return false;
    found.emplace_back(enemy);
    return true;
}

bool known_enemies::knows(const strct_obj_base& enemy) const {
    return std::ranges::any_of(found, [&](const auto& each) { return each == &enemy; });
}

std::vector<strct_obj_base*> known_enemies::survey() {
    std::erase_if(found, [](const auto& each) { return !each || !each->alive(); });

    std::vector<strct_obj_base*> revealed;
    std::vector<contact> inside;
    world& in = seat.player.world();
    in.each<revealed_area>([&](revealed_area& area) {
        const auto* by = seat.player.match.find_player(area.owner);
        if (!by || team_index(by->teamtag) != seat.team)
            return;
        // Relies on there being two teams, numbered 0 and 1, so that 1 minus its own is the
        // enemy's. An enemy inside two overlapping areas is returned twice, and add refuses the
        // second.
        in.space().overlap_sphere(area.position(), area.radius, layer::of_team(1 - seat.team), inside);
        for (const contact& each : inside)
            if (auto* enemy = strct_obj_base::of(*each.shape); !enemy->myhide->hide_protected)
                revealed.push_back(enemy);
    });
    return revealed;
}

std::vector<strct_obj_base*> known_enemies::all(const filter& wanted) const {
    std::vector<strct_obj_base*> matching;
    for (const auto& each : found)
        if (can_be_aimed_at(each) && wanted(*each))
            matching.push_back(each.get());
    return matching;
}

std::vector<strct_obj_base*> known_enemies::buildings() const {
    return all([](const strct_obj_base& each) { return each.is(unit_type::building); });
}

strct_obj_base* known_enemies::nearest(vec3 to, float within, const filter& wanted) const {
    strct_obj_base* best = nullptr;
    for (const auto& each : found) {
        if (!can_be_aimed_at(each))
            continue;
        // The limit shrinks to each new best, so the filter, which may be costly, is asked only
        // about nearer ones. The comparison is strict: an enemy exactly at the limit is out, and
        // of two equally near the one found first wins.
        if (const float distance = flat_distance(each->position(), to); distance < within && wanted(*each)) {
            best = each.get();
            within = distance;
        }
    }
    return best;
}

// Bases are densest at the flag, but the last building may stand anywhere.
vec3 known_enemies::guess_at_base() const {
    const vec3 flag = seat.random.pick(seat.enemy_flags);
    for (int tries = 0; tries < 10; ++tries) {
        const vec3 offset = seat.random.in_unit_disc();
        // Scaling the offset by its own length draws the points towards the flag: 0.5 from the
        // centre becomes 0.25, or about 21 units, while the rim stays at 85. Points off the land
        // are drawn again, up to ten times, before the flag itself is used.
        const vec3 point = flag + offset * glm::length(offset) * base_radius;
        if (seat.player.map.surface_at(point.x, point.z) == surface::land)
            return point;
    }
    return flag;
}

} // namespace vx
