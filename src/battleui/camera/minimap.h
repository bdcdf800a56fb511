// The whole map from above, with the bases, the capture points, every object that the player can see and the
// camera's view. Touching it moves the camera.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

class cam_mngr;
class pl_controller;

class minimap final : public ui::panel {
public:
    minimap(pl_controller& player, cam_mngr& cam);

    // The point of the screen that stands for a place in the world.
    vec2 point_of(vec3 place) const;

private:
    void draw_over(ui::draw_list& out) const override;
    void draw_places(ui::draw_list& out) const;
    void draw_objects(ui::draw_list& out) const;
    void draw_view(ui::draw_list& out) const;

    pl_controller& player;
    cam_mngr& cam;
    ui::widget* picture;
};

} // namespace vx
