#include "battleui/camera/cam_mngr.h"

#include <algorithm>

#include <glm/common.hpp>

#include "core/match_state.h"
#include "core/safe_calculator.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace vx {
namespace {

// World units for each screen unit of a drag, and for each unit of joystick speed in one stick step.
constexpr float pan_share = 0.192f;
constexpr float stick_steps_per_second = 30;
// A resting finger trembles by less than this.
constexpr float least_drag = 2;
// A pinch aims 0.1 lower for each unit that the fingers spread, and covers 6.2% of that way.
constexpr float height_per_spread = 0.1f * 0.062f, height_per_notch = 10;
// In a sixtieth of a second these cover 19.2% and 6.2% of the remaining way.
constexpr float pan_rate = 12.8f, zoom_rate = 3.8f;

} // namespace

void cam_mngr::awake() {
    lens = &self().add<camera>();
    set_firstpos_cam();

    auto& screen = world().service<ui::canvas>();
    screen.input().on_wheel.subscribe(*this, [this](float notches) { turn_wheel(notches); });
    screen.input().on_pinch.subscribe(*this, [this, &screen](float spread) {
        // A finger on a card or on the joystick is no half of a pinch.
        if (std::ranges::all_of(screen.input().touches(), [&](const pointer& finger) {
                const auto* under = screen.blocker_at(finger.start);
                return !under || under->lets_taps_through;
            }))
            pinch(spread);
    });
}

void cam_mngr::set_firstpos_cam() {
    self().set_pose(map.starts[std::size_t(match.myindex) % map.starts.size()].camera);
    goal = position();
}

void cam_mngr::start_control() {
    set_firstpos_cam();
    initilized = true;
}

bool cam_mngr::obeys() const {
    return initilized && (!match.game_end || match.selectedmode == gamemode::learn);
}

vec2 cam_mngr::steering() const {
    // A held key steers at full deflection, twice what the joystick gives at its rim.
    const vec2 keys = world().service<input>().arrows;
    return {joystick.x != 0 ? joystick.x : keys.x, joystick.y != 0 ? joystick.y : keys.y};
}

void cam_mngr::pan(vec2 by) {
    const vec2 to = glm::clamp(vec2(goal.x, goal.z) + by, map.camera_bounds.low, map.camera_bounds.high);
    goal = {to.x, goal.y, to.y};
}

// A step replaces the last one that is not yet used; while the joystick steers, it waits.
void cam_mngr::drag(vec2 step) {
    if (std::max(std::abs(step.x), std::abs(step.y)) > least_drag)
        toughmove = step;
}

void cam_mngr::use_drag() {
    if (toughmove == vec2(0))
        return;
    // The setting is both a limit for each step and a speed, in hundredths of the finger's own; a limit
    // alone would leave all but its lowest values without any effect on an ordinary drag.
    const float speed = std::abs(world().service<safeCalculator>().GetFloat("speedtouch", 100));
    pan(glm::clamp(std::exchange(toughmove, {}), -speed, speed) * (speed / 100) *
        vec2(-pan_share, pan_share));
}

void cam_mngr::pinch(float spread) {
    if (obeys())
        goal.y = std::clamp(goal.y - height_per_spread * spread, lowest, highest);
}

void cam_mngr::turn_wheel(float notches) {
    if (obeys())
        set_height(position().y - height_per_notch * notches);
}

void cam_mngr::set_height(float height) {
    goal.y = std::clamp(height, lowest, highest);
    self().set_position({position().x, goal.y, position().z});
}

void cam_mngr::move_over(vec3 point) {
    goal = {point.x, goal.y, point.z};
    pan({});
    self().set_position({goal.x, position().y, goal.z});
}

void cam_mngr::MoveCameraToTarget(vec3 target) {
    move_over(target - vec3(2, 0, 18));
}

void cam_mngr::center_on(vec3 target) {
    move_over(position() + target - ground_at(lens->viewport / 2.f));
}

vec3 cam_mngr::ground_at(vec2 screen_point) const {
    const ray sight = lens->screen_ray(screen_point);
    return sight.at(sight.origin.y / std::max(-sight.direction.y, 0.01f));
}

void cam_mngr::update(float dt) {
    if (!obeys())
        return;
    const float speed = world().service<safeCalculator>().GetFloat("speedjoy", 30);
    if (steering() != vec2(0))
        pan(steering() * speed * pan_share * stick_steps_per_second * dt);
    else
        use_drag();
    const float level = ease_share(pan_rate, dt);
    self().set_position(glm::mix(position(), goal, vec3(level, ease_share(zoom_rate, dt), level)));
}

} // namespace vx
