// The button that blinks when one of the player's buildings is hit, and takes the camera there.
#pragma once

#include "battleui/hud/hud_style.h"

namespace vx {

class cam_mngr;
class pl_controller;

class hit_alert final : public hud::square_button {
public:
    hit_alert(pl_controller& player, cam_mngr& cam);

    bool blinking() const { return court_last_hit.running(); }

private:
    void alert_hit(vec3 at);
    void show_last_hited();
    void stop_show_hit();
    void MoveCameraToTarget(vec3 target);
    routine blink();

    cam_mngr& cam;
    std::optional<vec3> last_item_hited_pos;
    routine_slot court_last_hit;
    bool blink_started = false;
};

} // namespace vx
