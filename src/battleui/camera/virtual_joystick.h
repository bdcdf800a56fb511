// The on-screen stick that steers the camera. It shows while the player's settings ask for it.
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
    void attached() override;
    void draw(ui::draw_list& out) const override;
    routine follow_setting();

    cam_mngr& cam;
};

} // namespace vx
