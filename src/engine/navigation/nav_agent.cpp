#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr int steering_period = 5, resting_period = 25; // steps
constexpr float full_turn = 2 * std::numbers::pi_v<float>;
constexpr float warp_reach = 150, arrival_slack = 0.15f;
// How fast an overlap is worked off, in radii a second.
constexpr float shove_rate = 5;
// Brakes are stronger than engines.
constexpr float braking = 2;

vec2 no_longer_than(vec2 v, float length) {
    const float own = glm::length(v);
    return own > length ? v * (length / own) : v;
}

// Slides along whatever is in the way. An agent that is already inside something moves freely, to get out.
vec2 move_within(const nav_mesh& mesh, vec2 from, vec2 move) {
    if (mesh.can_drive(from + move) || !mesh.can_drive(from))
        return from + move;
    // It glances off towards the roomier side, or else follows the edge of the cell that stops it.
    const vec2 right(move.y, -move.x), feeler = glm::normalize(right);
    const bool room_on_right = mesh.grid().room(from + feeler) >= mesh.grid().room(from - feeler);
    const vec2 aside = room_on_right ? right : -right;
    const vec2 along_edge = std::abs(aside.x) > std::abs(aside.y) ? vec2(aside.x, 0) : vec2(0, aside.y);
    for (const vec2 slide : {(move + aside) * 0.5f, along_edge * 0.5f, (move - aside) * 0.5f})
        if (mesh.can_drive(from + slide))
            return from + slide;
    return from;
}

} // namespace

void nav_agent::awake() {
    join_navigation();
}

void nav_agent::start() {
    join_navigation();
    if (!travelling) {
        wanted = position();
        route.aim_at(xz(wanted));
    }
}

void nav_agent::join_navigation() {
    if (!ways && (ways = world().find<navigation>())) {
        number = ++ways->agents_seen;
        steps_to_steering = number % steering_period;
    }
}

void nav_agent::set_destination(vec3 point) {
    if (!std::isfinite(point.x + point.z))
        return;
    if (point == wanted) {
        const bool is_there = ways && route.planned_on(ways->mesh_of(area)) &&
                              glm::distance(xz(position()), route.end()) <= halt_distance() + arrival_slack;
        if (travelling || is_there)
            return;
    }
    wanted = point;
    route.aim_at(xz(point));
    travelling = true;
    steps_to_steering %= steering_period;
}

void nav_agent::reset_path() {
    travelling = false;
    wanted_pace = turn_left = 0;
    wanted = position();
    route.aim_at(xz(wanted));
}

void nav_agent::warp(vec3 point) {
    join_navigation();
    const vec3 landed = ways ? ways->nearest_point(point, warp_reach, area).value_or(point) : point;
    self().set_position({landed.x, point.y, landed.z});
    pace = wanted_pace = turn_left = 0;
    shove = {};
    route.aim_at(xz(travelling ? wanted : landed));
}

float nav_agent::remaining_distance() const {
    return travelling ? route.length_from(xz(position())) : 0;
}

vec3 nav_agent::steering_target() const {
    return travelling ? on_ground(route.next_corner()) : position();
}

// Somewhat inside the stopping distance, so that whoever measures it finds the agent there.
float nav_agent::halt_distance() const {
    return std::max(0.f, stopping_distance - 0.4f);
}

void nav_agent::fixed_update() {
    if (--steps_to_steering < 0) {
        if (travelling && !stopped && speed > 0)
            steer();
        else
            make_room();
        const bool at_rest = !travelling && !jostled && pace == 0;
        steps_to_steering = (at_rest ? resting_period : steering_period) - 1;
    }
    if (pace > 0 || wanted_pace > 0 || turn_left != 0 || jostled)
        drive();
}

// Others may turn the object, and the agent goes on from there.
void nav_agent::take_up_heading() {
    if (self().rotation() == last_rotation)
        return;
    last_rotation = self().rotation();
    yaw = glm::radians(yaw_of(self().forward()));
    heading = {std::sin(yaw), std::cos(yaw)};
}

void nav_agent::steer() {
    take_up_heading();
    const vec2 here = xz(position());
    if (ways)
        route.follow(ways->mesh_of(area), here);
    const float to_corner = glm::distance(here, route.next_corner());
    const float to_go = route.length_from(here) - halt_distance();

    nav_crowd::advice way{to_corner > 1e-4f ? (route.next_corner() - here) / to_corner : heading};
    const vec2 straight_on = way.direction;
    bool walled_off = false;
    if (ways) {
        const nav_mesh& mesh = ways->mesh_of(area);
        way = ways->crowd_of(area).advise({here, {}, radius, number, avoidance_priority, false, route.end()},
                                          straight_on, to_go + halt_distance(), speed);
        if (!mesh.can_drive(here + way.direction * radius))
            way.direction = straight_on;
        walled_off = to_go < 1.5f && mesh.can_drive(here) && !mesh.can_drive(here + straight_on * 0.3f);
    }
    if (to_go <= arrival_slack || way.goal_taken || walled_off) {
        // A way that is not planned yet is a guess, and so is its end.
        travelling = ways && !route.planned();
        make_room();
        return;
    }

    // A vehicle drives where it points: it slows down for a turn, and turns about almost on the spot. Nor
    // does it go so fast that its turning circle would miss the corner.
    const float cosine = glm::dot(heading, way.direction);
    const float sine = heading.y * way.direction.x - heading.x * way.direction.y;
    turn_left = std::atan2(sine, cosine);
    wanted_pace = std::min({speed * way.speed_share * std::clamp(0.25f + 0.8f * cosine, 0.05f, 1.f),
                            glm::radians(angular_speed) * to_corner / (3 * std::abs(sine) + 1e-3f),
                            std::sqrt(acceleration * to_go), to_go / (steering_period * step_time)});

    // Shoving never takes away all of its headway.
    shove = no_longer_than(way.shove * (shove_rate * radius), speed * most_shove);
    const float setback =
        -glm::dot(shove, straight_on) - 0.7f * pace * std::max(0.f, glm::dot(heading, straight_on));
    if (setback > 0)
        shove += straight_on * setback;
    jostled = shove != vec2(0);
}

// A standing agent edges away from those that overlap it, and out from under a new building.
void nav_agent::make_room() {
    wanted_pace = turn_left = 0;
    shove = {};
    if (ways) {
        const vec2 here = xz(position());
        nav_mesh& mesh = ways->mesh_of(area);
        if (mesh.can_drive(here))
            shove = ways->crowd_of(area).pressure_on({here, {}, radius, number}, !stopped) *
                    (shove_rate * radius);
        else if (const auto way_out = mesh.nearest(here, warp_reach))
            shove = (way_out->point - here) * shove_rate;
        shove = no_longer_than(shove, speed * most_shove);
    }
    jostled = shove != vec2(0);
}

void nav_agent::drive() {
    take_up_heading();
    if (stopped)
        wanted_pace = turn_left = 0;
    const float change = acceleration * step_time;
    pace = std::clamp(wanted_pace, pace - change * braking, pace + change);

    if (turn_left != 0) {
        // Small turns are spread over the steps to the next steering, which keeps them smooth.
        const float most = glm::radians(angular_speed) * step_time;
        const float turn =
            std::abs(turn_left) < 1e-3f ? turn_left : std::clamp(turn_left * 0.25f, -most, most);
        turn_left -= turn;
        yaw += turn;
        if (std::abs(yaw) > full_turn)
            yaw -= std::copysign(full_turn, yaw);
        const float sine = std::sin(yaw / 2), cosine = std::cos(yaw / 2);
        heading = {2 * sine * cosine, 1 - 2 * sine * sine};
        last_rotation = quat(cosine, 0, sine, 0);
    }

    const vec3 before = position();
    // Against a wall the engine wins, or a neighbour could pin it to a corner.
    if (ways && jostled && wanted_pace > 0 &&
        !ways->mesh_of(area).can_drive(xz(before) + heading * 0.3f + shove * step_time))
        shove = {};
    const vec2 move = (heading * pace + shove) * step_time;
    const vec2 after = ways ? move_within(ways->mesh_of(area), xz(before), move) : xz(before) + move;
    self().set_pose({{after.x, before.y, after.y}, last_rotation});
    last_rotation = self().rotation();
}

} // namespace vx
