// Covers the battlefield and hands drags to the camera, unless the player has switched that off.
// Taps pass through it to the world.
#pragma once

#include "battleui/camera/cam_mngr.h"
#include "core/safe_calculator.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace vx {

struct drag_surface final : ui::widget {
    explicit drag_surface(cam_mngr& cam) {
        named("pointer");
        lets_taps_through = true;
        // The touch area is there exactly while "touchavaible" is 1 (chk_pointerandtouch, read at each drag).
        on_drag = [this, &cam](const pointer& finger) {
            if (world().service<safeCalculator>().GetInt("touchavaible", 1) == 1)
                cam.drag(finger.delta);
        };
    }
};

} // namespace vx
