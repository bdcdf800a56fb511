// The battle camera. Once a frame it takes a share of the way to the place that the input of that frame asks
// for, the same share at any frame rate.
#pragma once

#include "core/map/map_definition.h"
#include "engine/scene.h"

namespace vx {

class camera;
class geraphic_setting;
struct match_state;

class cam_mngr final : public component {
public:
    static constexpr float lowest = 14, highest = 30;

    cam_mngr(const match_state& match, const map_definition& map) : match(match), map(map) {}

    camera& cam() const { return *lens; }
    // Goes to the local player's start, and obeys the player from then on.
    void start_control();

    // One step of a finger over the battlefield, in screen units. Steps of 2 or less are a resting finger's
    // tremble; the next frame uses the last step that is larger.
    void drag(vec2 step);
    // The distance between two fingers has grown by this much since the last frame.
    void pinch(float spread);
    // Changes the height at once, in the next frame.
    void turn_wheel(float notches);
    // Sideways and forward. While it is not zero, drags are ignored.
    vec2 joystick{};
    // The battle's settings, whose speeds move the camera; without them, the stored speeds.
    const geraphic_setting* speeds = nullptr;

    // These jump, and keep the height: to stand over a point, to have it in view, and to have it mid-screen.
    void move_over(vec3 point);
    void MoveCameraToTarget(vec3 target);
    void center_on(vec3 target);
    void set_height(float height);

    // Where the ray through a screen point meets the ground plane.
    vec3 ground_at(vec2 screen_point) const;

private:
    void awake() override;
    void update(float dt) override;
    void set_firstpos_cam();
    bool obeys() const;
    vec2 steering() const;
    vec3 bounded(vec3 point) const;
    void smooth_to(vec3 target, float smoothing);

    const match_state& match;
    const map_definition& map;
    camera* lens = nullptr;
    vec2 toughmove{};
    float spread = 0, notches = 0;
    bool initilized = false;
};

} // namespace vx
