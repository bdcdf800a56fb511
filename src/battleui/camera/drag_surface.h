// Covers the battlefield and hands drags to the camera, while the HUD shows it by the player's settings.
// Taps pass through it to the world.
#pragma once

#include "battleui/camera/cam_mngr.h"
#include "engine/ui/canvas.h"

namespace vx {

struct drag_surface final : ui::widget {
    explicit drag_surface(cam_mngr& cam) {
        named("pointer");
        lets_taps_through = true;
        on_drag = [&cam](const pointer& finger) { cam.drag(finger.delta); };
    }
};

} // namespace vx
