// The on-screen stick that steers the camera. The HUD shows it by the player's settings.
#pragma once

#include "engine/ui/widget.h"

namespace vx {

class cam_mngr;

class VirtualJoystick final : public ui::widget {
public:
    explicit VirtualJoystick(cam_mngr& cam);

    // Lets the stick drift back to the middle over a few tenths of a second, instead of at once.
    routine stopmove();

private:
    void draw(ui::draw_list& out) const override;

    cam_mngr& cam;
};

} // namespace vx
