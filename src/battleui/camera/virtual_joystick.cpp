/*
 * Turns the finger's place on a round pad into cam.joystick, which the camera reads each frame.
 * Dragging sets it, lifting the finger zeroes it, and stopmove eases it out instead. The knob is
 * drawn from the same value, so it shows what steers the camera, not where the finger is.
 */
#include "battleui/camera/virtual_joystick.h"

#include <algorithm>

#include "battleui/camera/cam_mngr.h"
#include "battleui/hud/hud_style.h"
#include "core/safe_calculator.h"
#include "engine/ui/draw_list.h"
#include "engine/world.h"

namespace vx {

namespace theme = ui::theme;

VirtualJoystick::VirtualJoystick(cam_mngr& cam) : cam(cam) {
    named("joystick").size(132).anchored(ui::anchor::bottom_left);
    margin({.bottom = hud::command_bar_height + 3 * hud::margin, .left = 3 * hud::margin});
    on_drag = [this](const pointer& finger) {
        // The offset is divided by the whole width, so a finger on the rim, 66 from the middle,
        // gives 0.5, and 132 gives the full 1. Farther out only the direction counts. The y is
        // turned over because forward is up the screen.
        const vec2 push = (finger.position - bounds().center()) / bounds().size() * vec2(1, -1);
        this->cam.joystick = push / std::max(1.f, glm::length(push));
    };
    on_up = [this](const pointer&) { this->cam.joystick = {}; };
}

routine VirtualJoystick::stopmove() {
    while (glm::dot(cam.joystick, cam.joystick) >= 1e-10f) {
        co_await wait_real(0.1s);
        // Each step takes the share of one frame, as though the stick were eased every frame.
        co_await next_frame();
        const double before = real_time();
        co_await next_frame();
        // A frame of 1/60 s takes away half of the push; one of 1/30 s or longer takes all of it.
        const float share = std::clamp(float(real_time() - before) * 30, 0.f, 1.f);
        cam.joystick = glm::mix(cam.joystick, vec2(0), share);
    }
}

void VirtualJoystick::draw(ui::draw_list& out) const {
    const vec2 center = area.center();
    const float radius = area.width() / 2;
    out.disc(center, radius, theme::faded(theme::panel, 0.4f));
    out.ring(center, radius - 1, 2, theme::faded(theme::white, 0.22f));
    for (const auto& [name, way] :
         {std::pair{"up", vec2(0, -1)}, {"down", {0, 1}}, {"left", {-1, 0}}, {"right", {1, 0}}})
        out.icon(ui::rect::around(center + way * (radius - 17), vec2(18)), name,
                 theme::faded(theme::white, 0.6f));

    // Turns y back to the screen's direction. A full push moves the knob 44, a third of the pad.
    const vec2 knob = center + cam.joystick * vec2(1, -1) * area.size() / 3.f;
    out.disc(knob, 27, theme::faded(theme::control, 0.9f));
    out.ring(knob, 26, 2, pressed() ? theme::accent : theme::faded(theme::white, 0.4f));
}

} // namespace vx
