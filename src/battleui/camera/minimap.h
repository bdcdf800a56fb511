// The whole map from above, with the bases, the capture zones and every object that the player can see.
// Touching it moves the camera.
#pragma once

#include <optional>

#include "engine/ui/panel.h"

namespace vx {

namespace ui {
class camera_view;
}
class cam_mngr;
class capture_point;
class pl_controller;

class minimap final : public ui::panel {
public:
    minimap(pl_controller& player, cam_mngr& cam);

    // The point of the screen that stands for a place in the world.
    vec2 point_of(vec3 place) const;
    // Straight down onto the place that the picture shows at this point of the screen, where the picture
    // is what a finger there would touch.
    std::optional<ray> sight_at(vec2 screen_point) const;
    // The colour of a capture zone's marker.
    color zone_tint(const capture_point& zone) const;

private:
    void draw_over(ui::draw_list& out) const override;
    void draw_places(ui::draw_list& out) const;
    void draw_objects(ui::draw_list& out) const;

    pl_controller& player;
    cam_mngr& cam;
    ui::camera_view* picture;
};

} // namespace vx
