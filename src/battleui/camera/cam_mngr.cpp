#include "battleui/camera/cam_mngr.h"

#include <algorithm>

#include <glm/common.hpp>

#include "battleui/settings/geraphic_setting.h"
#include "core/match_state.h"
#include "core/safe_calculator.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/world.h"

namespace vx {
namespace {

// A resting finger trembles by less than this.
constexpr float least_drag = 2;
// A pinch aims 0.1 lower for each unit that the fingers spread; a wheel notch moves 10 at once.
constexpr float height_per_spread = 0.1f, height_per_notch = 10;
// Smoothing times, in frames: the pan covers 19.2% of its way in a frame, the pinch 6.2%.
constexpr float pan_smoothing = 2.5f, pinch_smoothing = 5;

// What is left of the way after one frame of a critically damped spring that starts at rest.
float left_after_a_frame(float smoothing) {
    const float x = 2 / smoothing;
    return (1 + x) / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
}

} // namespace

void cam_mngr::awake() {
    lens = &self().add<camera>();
    set_firstpos_cam();

    auto& screen = world().service<ui::canvas>();
    screen.input().on_wheel.subscribe(*this, [this](float notches) { turn_wheel(notches); });
    screen.input().on_pinch.subscribe(*this, [this](float by) { pinch(by); });
}

void cam_mngr::set_firstpos_cam() {
    self().set_pose(map.starts[std::size_t(match.myindex) % map.starts.size()].camera);
}

void cam_mngr::start_control() {
    set_firstpos_cam();
    initilized = true;
}

bool cam_mngr::obeys() const {
    return initilized && (!match.game_end || match.selectedmode == gamemode::learn);
}

vec2 cam_mngr::steering() const {
    const vec2 keys = world().service<input>().arrows;
    return {joystick.x != 0 ? joystick.x : keys.x, joystick.y != 0 ? joystick.y : keys.y};
}

vec3 cam_mngr::bounded(vec3 point) const {
    const vec2 to = glm::clamp(vec2(point.x, point.z), map.camera_bounds.low, map.camera_bounds.high);
    return {to.x, point.y, to.y};
}

// A step replaces the last one that is not yet used; while the joystick steers, it waits.
void cam_mngr::drag(vec2 step) {
    if (std::max(std::abs(step.x), std::abs(step.y)) > least_drag)
        toughmove = step;
}

void cam_mngr::pinch(float by) {
    spread += by;
}

void cam_mngr::turn_wheel(float by) {
    notches += by;
}

void cam_mngr::set_height(float height) {
    self().set_position({position().x, std::clamp(height, lowest, highest), position().z});
}

void cam_mngr::move_over(vec3 point) {
    self().set_position(bounded({point.x, position().y, point.z}));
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

void cam_mngr::smooth_to(vec3 target, float smoothing) {
    self().set_position(target + (position() - target) * left_after_a_frame(smoothing));
}

// Late in the frame, after everything else that runs each frame.
void cam_mngr::update(float) {
    const float wheel = std::exchange(notches, 0.f), pinched = std::exchange(spread, 0.f);
    if (!obeys())
        return;
    if (wheel != 0)
        return set_height(position().y - height_per_notch * wheel);
    const vec3 at = position();
    if (world().service<input>().touches().size() == 2)
        return smooth_to({at.x, std::clamp(at.y - height_per_spread * pinched, lowest, highest), at.z},
                         pinch_smoothing);

    vec2 by;
    if (const vec2 stick = steering(); stick != vec2(0)) {
        by = stick * (speeds && speeds->slider_joyspeed
                          ? speeds->slider_joyspeed->value()
                          : world().service<safeCalculator>().GetFloat("speedjoy", 30));
    } else {
        // The world follows the finger; the setting only limits each step.
        const float speed = std::abs(speeds ? speeds->speedtouch
                                            : world().service<safeCalculator>().GetFloat("speedtouch", 100));
        by = glm::clamp(std::exchange(toughmove, {}), -speed, speed) * vec2(-1, 1);
    }
    smooth_to(bounded(at + vec3(by.x, 0, by.y)), pan_smoothing);
}

} // namespace vx
