/*
 * Flies an aircraft as a state machine: each fixed step runs the one handler that belongs to
 * mymode, and the handlers pass control on through set_mode. A strike goes from taxi through
 * take_off, move, back_to_base, landing and taxi_to_shelter to idle; a patrol circles after move
 * until it finds a target or is recalled. The handlers share take_off_point_tmp: taxi_out sets it
 * for the climb, fly_home renews it while there is an airport, and wait_for_airport circles the
 * last one known.
 */
#include "units/air/air_craft.h"

#include <cmath>

#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "units/air/air_unit.h"
#include "units/air/aircraft_load.h"
#include "units/air/aircraft_looks.h"
#include "units/air/deck/shelter_deck.h"
#include "units/air/patrol_search.h"
#include "units/weapons/impact.h"

namespace vx {

using enum mode_plane;

namespace {

constexpr float patrol_radius = 30, waiting_radius = 10;
constexpr float distanceOnCircle = 10; // how far ahead on its circle it aims
constexpr seconds search_interval = 2s;
constexpr float fuel_damage = 2; // a second, while it has nowhere to land

// The shortest rotation that takes one unit direction onto another; straight back, it turns about the
// vertical.
quat shortest_turn(vec3 from, vec3 to) {
    const float along = glm::dot(from, to);
    // For opposite directions the cross product below vanishes and gives no axis, so this case
    // builds one: the part of the pivot that is perpendicular to `from`. A steep `from` takes the
    // right axis instead, since it would be nearly parallel to up.
    if (along < -0.999999f) {
        const vec3 pivot = std::abs(from.y) < 0.9f ? axis::up : axis::right;
        return angle_axis(180, direction_of(glm::cross(glm::cross(from, pivot), from)));
    }
    const vec3 pivot = glm::cross(from, to);
    // Normalizing (1 + cos, sin * axis) halves the angle, as a quaternion needs. At 90 degrees it
    // is (1, axis), which becomes (0.707, 0.707 * axis).
    return normalized(quat(1 + along, pivot.x, pivot.y, pivot.z));
}

} // namespace

air_craft::definition::definition(blueprint& plan) : is_bomber(plan.item.is_like("bomber")) {
    if (plan.item.hardpoints < 1 || plan.item.weapons.empty())
        plan.item.data.fail("an aircraft needs a hardpoint and a weapon");
    // Anchors count from 0, so a plan with 4 hardpoints must have "hardpoint3".
    plan.needs_anchor("hardpoint" + std::to_string(plan.item.hardpoints - 1));
}

void air_craft::awake() {
    is_stealth = settings().GetInt(myfunc_helper::find_is_stealth(entry().item->base_key), 0) == 1;
    myuid().stealth_active = is_stealth;
    entry().engageable = false;
    myhealth().absorbs_hit = [this] { return flares_take_hit(); };
    if (myplctrl().drawn)
        looks = &self().add<aircraft_looks>();
    // Weapon 0 on every hardpoint. This comes after the looks are added, because rearm passes the
    // load on to them.
    rearm(std::vector<int>(hardpoint_count(settings(), *entry().item)));
}

void air_craft::launch(vec3 point, strct_obj_base* target, bool on_patrol) {
    set_airplane_ability();
    target_bomb = point;
    target_obj = target;
    is_patrol = on_patrol;
    recalled = false;
    // Renews the stealth that end_stealth took away on the last sortie.
    myuid().stealth_active = is_stealth;
    set_mode(taxi);
}

bool air_craft::can_be_recalled() const {
    // Relies on the order of mode_plane: taxi, take_off, move and patrol must stay next to each
    // other.
    return is_patrol && mymode >= taxi && mymode <= mode_plane::patrol;
}

// One that is still on the runway takes off first: it would fly off the ground at cruising speed.
void air_craft::recall() {
    is_patrol = false;
    recalled = true;
    // There is no upper bound here, so callers must ask can_be_recalled first; landing and
    // take_down would pass this test too. Before take_off only the flags change, and climb reads
    // `recalled` later.
    if (mymode >= take_off)
        set_mode(back_to_base);
}

void air_craft::set_mode(mode_plane to) {
    // Must be set first, because on_the_ground below reads it.
    mymode = to;
    entry().engageable = to == move || to == mode_plane::patrol || to == back_to_base;
    // Over its home it moves with it, for a carrier sails on.
    const bool rides = on_the_ground() || to == landing;
    self().set_parent(rides && airport && airport->layout.moves ? &airport->self() : nullptr);
    if (to == mode_plane::patrol || to == back_to_base)
        end_stealth();
}

bool air_craft::on_the_ground() const {
    return mymode == idle || mymode == taxi || mymode == taxi_to_shelter;
}

void air_craft::fixed_update() {
    // Cleared every step, so that a handler which asks for no roll leaves the model's bank as it
    // is.
    roll_asked = roll_step::keep;
    // The handlers for idle, taxi and taxi_to_shelter use the airport unchecked and depend on this
    // test. Without a home a parked aircraft just disappears, while a taxiing one explodes.
    if (!airport && on_the_ground())
        return parked() ? self().destroy() : crash();

    switch (mymode) {
    case idle:
        return stay_parked();
    case taxi:
        return taxi_out();
    case take_off:
        return climb();
    case move:
        return attack_run();
    case mode_plane::patrol:
        return patrol();
    case back_to_base:
        return fly_home();
    case mode_plane::wait_for_airport:
        return wait_for_airport();
    case landing:
        return land();
    case taxi_to_shelter:
        return taxi_in();
    case take_down:
        return dive();
    }
}

// Close by it faces the point at once, so that it never orbits what it is making for.
void air_craft::fly_toward(vec3 point, bool banking) {
    // It first moves along its old heading and then turns, so a turn shows in its path one step
    // later.
    const vec3 to = position() + self().forward() * (speed * step_time);
    const quat facing = look_rotation(point - to);
    self().set_pose({to, glm::distance(to, point) < 11
                             ? facing
                             : turn_toward(self().rotation(), facing, aircraft_turn_rate)});
    // Measured after this step's turn, so it is the error still left; close by, where it faces the
    // point at once, it is about 0.
    heading_error = euler_angles(shortest_turn(self().forward(), direction_of(point - to))).y;
    roll_asked = banking ? roll_step::bank : roll_step::level;
}

void air_craft::circle(vec3 around, float radius) {
    const vec3 from_center = position() - around;
    // An arc divided by its radius is an angle in radians: 10 / 30 is about 19 degrees on patrol,
    // 10 / 10 about 57 while waiting. From on the circle the aim is then some 9.9 or 9.6 away,
    // within the 11 at which fly_toward faces it directly.
    const float angle = std::atan2(from_center.z, from_center.x) + distanceOnCircle / radius;
    fly_toward({around.x + radius * std::cos(angle), cruise_height, around.z + radius * std::sin(angle)},
               false);
}

void air_craft::climb() {
    speed = speed_take_off;
    if (glm::distance(position(), take_off_point_tmp) > 2)
        fly_toward(take_off_point_tmp, true);
    else
        set_mode(recalled ? back_to_base : move);
}

void air_craft::attack_run() {
    const bool showers = weapon().item().is_like("reveal_bomb");
    // True on one step in each second of game time: with a step of 0.02 s, on every 50th. Rounding
    // keeps float error from missing it. Each reveal lasts 2 s, so they overlap.
    if (showers && std::lround(game_time() / step_time) % std::lround(1 / step_time) == 0)
        reveal_below(entry(), flat(position()) + axis::up * 0.6f, 30, 2s);

    speed = figures.speed_move;
    // Follows a moving target; once the target is gone, the last position stands and the strike
    // goes on against that point.
    if (target_obj)
        target_bomb = target_obj->position();
    if (!myhide().visible() && glm::distance(position(), target_bomb) < seen_near_target)
        myhide().show_obj(5s);

    const vec3 aim = target_bomb + axis::up * cruise_height;
    // Measured to the aim, which lies cruise_height above the target. A patrol starts to circle at
    // the same distance.
    const float distance_to_spawn_missile = rules.is_bomber ? 5 : 30;
    if (glm::distance(position(), aim) > distance_to_spawn_missile)
        return fly_toward(aim, true);
    // Spent here and waiting for its owner's copy to report the loss, it drops nothing here.
    if (!showers && !is_patrol && !myhealth().spent_here())
        run(release_missiles());
    // Leaving move at once makes this a single strike; the salvo goes on by itself during the
    // flight home.
    set_mode(is_patrol ? mode_plane::patrol : back_to_base);
}

bool air_craft::search_is_due() {
    timer += step_time;
    if (timer < search_interval.count())
        return false;
    // Patrolling and waiting for an airport share this timer, so the first search in either may
    // come early, on time left over from the other.
    timer = 0;
    return true;
}

// It searches from where it is, and circles on in the same step whatever it found.
void air_craft::patrol() {
    if (search_is_due()) {
        if (auto* found = find_patrol_target(*this)) {
            target_obj = found;
            target_bomb = found->position();
            // With the flag cleared, attack_run releases the weapons this time, and the aircraft
            // can no longer be recalled.
            is_patrol = false;
            set_mode(move);
        }
        // Lasts until the next search, so a patrol stays in view as long as it keeps searching.
        myhide().show_obj(search_interval);
        // Passes false, so that a new home does not break off the patrol.
        if (!airport)
            find_another_airport(false);
    }
    circle(target_bomb, patrol_radius);
}

void air_craft::fly_home() {
    speed = figures.speed_move;
    // Worked out anew each step, because a carrier moves. Without an airport it flies to the last
    // known point, and land then turns to waiting.
    if (airport)
        take_off_point_tmp = at_home({route.take_off_point}).position;
    if (glm::distance(position(), take_off_point_tmp) > 8)
        return fly_toward(take_off_point_tmp, true);
    counter = 0;
    set_mode(landing);
    myhide().conceal();
}

void air_craft::wait_for_airport() {
    speed = 10;
    // An aircraft with 100 health lasts 50 s here.
    myhealth().act_damage(fuel_damage * step_time, "");
    // Checked after the damage, which may have been fatal: a successful search would set
    // back_to_base on a dead aircraft.
    if (entry().alive() && search_is_due())
        find_another_airport(true);
    circle(take_off_point_tmp, waiting_radius);
}

// Its health has run out (`delaytake_down`): it falls at once. A salvo or a burst of flares under way goes on
// while it falls.
void air_craft::receive(const msg::shot_down&) {
    myhide().show_enemy();
    if (on_the_ground())
        crash();
    else
        set_mode(take_down);
}

void air_craft::receive(const msg::dead_action&) {
    myhealth().act_dead("");
}

void air_craft::dive() {
    if (position().y <= 0)
        return crash();
    myhide().show_self();
    const vec3 heading = self().forward();
    // The look direction drops by 10 for every 200 ahead, about 3 degrees in the first step from
    // level flight, and the next step starts from the result, so the dive steepens.
    self().set_pose(
        {position() + heading * (speed * step_time), look_rotation(heading * 200.f - axis::up * 10.f)});
}

void air_craft::crash() {
    // Makes a second call do nothing, so the explosion, the message and the notice to the airport
    // come once.
    if (self().doomed())
        return;
    mymode = take_down;
    self().destroy();
    show_explosion(myplctrl(), position(), 7);
    if (!client())
        myplctrl().sv.sv_send_explode_airplane({myuid().id, myuid().owner});
    if (airport)
        airport->iam_destroy();
}

} // namespace vx
