/*
 * Each hit on a building stores its position and starts the blinking anew; a tap takes the camera
 * to the latest position. Only one position is kept, so a newer hit replaces the older one.
 */
#include "battleui/hud/hit_alert.h"

#include "battleui/camera/cam_mngr.h"
#include "core/player/pl_controller.h"

namespace vx {

hit_alert::hit_alert(pl_controller& player, cam_mngr& cam)
    : square_button("last_hit", "alert", [this] { show_last_hited(); }), cam(cam) {
    player.on_building_hit.subscribe(*this, [this](vec3 at) { alert_hit(at); });
}

void hit_alert::alert_hit(vec3 at) {
    last_item_hited_pos = at;
    blink_started = true;
    court_last_hit.restart(blink());
}

// Nothing until one of the player's buildings has been hit.
void hit_alert::show_last_hited() {
    if (!last_item_hited_pos)
        return;
    stop_show_hit();
    MoveCameraToTarget(*last_item_hited_pos);
}

void hit_alert::stop_show_hit() {
    if (!std::exchange(blink_started, true))
        court_last_hit.restart(blink());
    else
        court_last_hit.stop();
    secondary();
}

void hit_alert::MoveCameraToTarget(vec3 target) {
    cam.MoveCameraToTarget(target);
    court_last_hit.stop();
}

// Five cycles of one second each. A stop during the first half of a cycle would leave the button
// in its danger look, so whoever stops the routine must also call `secondary`.
routine hit_alert::blink() {
    for (int cycle = 0; cycle < 5; ++cycle) {
        danger();
        co_await wait(0.5s);
        secondary();
        co_await wait(0.5s);
    }
    secondary();
}

} // namespace vx
