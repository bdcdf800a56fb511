#include "ai/army.h"

#include "ai/ai_seat.h"
#include "ai/known_enemies.h"
#include "ai/reach.h"
#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"

namespace vx {
namespace {

// The factory itself drives a new unit out of the door.
constexpr seconds rolling_out = 7s;
constexpr seconds scout_pause = 150s, longest_search = 90s;
// The reserve goes for enemies this near to the flag, and a wave turns on those this near to a unit.
constexpr float guarded_radius = 125, skirmish_radius = 50;
// A unit waits when it is this far ahead of the middle of its wave.
constexpr float leash = 18;
constexpr float arrived = 15;

// A sunflower's pattern, which fills a disc evenly however many there are.
vec3 place_in_group(int number) {
    constexpr int places = 12;
    const float rank = float(number % places);
    return euler(0, rank * 137.5f, 0) * axis::forward * (3.6f * std::sqrt(rank));
}

bool attacks_buildings(const strct_obj_base& unit) {
    return reach_against(unit, unit_type::building) > 0;
}

} // namespace

void army::work() {
    const auto fallen = [](const soldier& one) { return !one.unit || !one.unit->alive(); };
    std::erase_if(reserve, fallen);
    for (wave& group : waves) {
        std::erase_if(group.soldiers, fallen);
        // An escort with nobody left to escort goes home.
        if (std::ranges::none_of(group.soldiers, [](auto& one) { return attacks_buildings(*one.unit); }))
            std::ranges::move(std::exchange(group.soldiers, {}), std::back_inserter(reserve));
    }
    std::erase_if(waves, [](const wave& group) { return group.soldiers.empty(); });

    enlist();
    send_out();
    guard();
    for (wave& group : waves)
        lead(group);
}

void army::enlist() {
    for (auto* unit : seat.land_forces)
        if (unit->self().serial() > newest_enlisted) {
            newest_enlisted = unit->self().serial();
            reserve.push_back(
                {.unit = unit, .offset = place_in_group(enlisted++), .ready_at = seat.now() + rolling_out});
        }
}

void army::guard() {
    for (soldier& one : reserve)
        if (seat.now() >= one.ready_at && !fight(one, seat.flag, guarded_radius))
            march(one, rally_point);
}

void army::send_out() {
    const seconds now = seat.now();
    const auto armed = [&](const soldier& one) {
        return now >= one.ready_at && attacks_buildings(*one.unit);
    };
    const auto strength = std::ranges::count_if(reserve, armed);
    const auto intruder = [](const strct_obj_base& each) { return each.is(unit_type::ground_unit); };
    if (strength == 0 || enemies.nearest(seat.flag, guarded_radius, intruder))
        return;

    // What it has will do when the full number has been too long in coming.
    const seconds due = std::max(seat.pace.first_attack, last_wave + seat.pace.wave_pause);
    const bool crowded = int(reserve.size()) >= seat.pace.most_units;
    if (now >= due && (strength >= seat.pace.wave_size || crowded || now >= due + 120s)) {
        // Clang's fuzzing build cannot take the subrange that the ranges form returns.
        const auto staying = std::stable_partition(reserve.begin(), reserve.end(),
                                                   [&](const soldier& one) { return now >= one.ready_at; });
        waves.push_back({{reserve.begin(), staying}});
        reserve.erase(reserve.begin(), staying);
        last_wave = now;
    } else if (now >= std::max(next_scout, seat.pace.first_attack - 60s) && waves.empty() &&
               enemies.buildings().empty()) {
        const auto scout = std::ranges::max_element(reserve, {}, [&](const soldier& one) {
            return armed(one)
                       ? seat.player.settings.GetFloat(myfunc_helper::find_speed(one.unit->item->base_key), 0)
                       : -1;
        });
        waves.push_back({{*scout}});
        reserve.erase(scout);
        next_scout = now + scout_pause;
    }
}

vec3 army::goal_of(wave& group, vec3 center) {
    const auto building = [](const strct_obj_base& each) { return each.is(unit_type::building); };
    if (const auto* target = enemies.nearest(center, INFINITY, building))
        return flat(target->position());
    if (seat.now() >= group.search_until || flat_distance(center, group.search_point) < arrived) {
        group.search_point = group.search_until == 0s ? seat.nearest_enemy_flag() : enemies.guess_at_base();
        group.search_until = seat.now() + longest_search;
    }
    return group.search_point;
}

void army::lead(wave& group) {
    vec3 center{};
    for (const soldier& one : group.soldiers)
        center += flat(one.unit->position()) / float(group.soldiers.size());
    const vec3 goal = goal_of(group, center);

    // The median, so that one straggler holds nobody up.
    std::vector<float> ways;
    for (const soldier& one : group.soldiers)
        ways.push_back(flat_distance(one.unit->position(), goal));
    std::ranges::sort(ways);
    const float middle = ways[ways.size() / 2];

    for (soldier& one : group.soldiers) {
        const vec3 here = flat(one.unit->position());
        const float reach = reach_against(*one.unit, unit_type::building);
        if (fight(one, here, std::max(skirmish_radius, reach + 10)))
            continue;
        const float way = flat_distance(here, goal);
        // Escorts stay just behind.
        if (way < middle - (reach > 0 ? leash : 0))
            march(one, here - one.offset);
        else
            march(one, goal);
    }
}

// What can shoot back comes first.
bool army::fight(soldier& one, vec3 around, float within) {
    strct_obj_base& unit = *one.unit;
    const auto can_hurt = [&](const strct_obj_base& each) {
        const float reach = reach_against(unit, each.uid.mytype);
        // It cannot follow a ship.
        return reach > 0 &&
               (!each.is(unit_type::navy) || flat_distance(each.position(), unit.position()) < reach);
    };
    auto* target = enemies.nearest(around, within, [&](const strct_obj_base& each) {
        return (!each.is(unit_type::building) || each.item->role == building_role::antiair) && can_hurt(each);
    });
    if (!target)
        target = enemies.nearest(around, within, can_hurt);
    if (!target)
        return false;
    one.sent_to.reset();
    press_attack(seat, unit, *target);
    return true;
}

void army::march(soldier& one, vec3 to) {
    if (one.sent_to && flat_distance(*one.sent_to, to) < 4)
        return;
    one.sent_to = to;
    seat.order_move(*one.unit, to + one.offset);
}

} // namespace vx
