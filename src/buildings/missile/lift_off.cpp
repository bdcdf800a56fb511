/*
 * Plays a launch as one call: the site's lids open, a rocket object climbs away with its trail,
 * and smoke and sound mark the start. The lids and the rocket then run as separate routines, each
 * needing no further call.
 */
#include "buildings/missile/lift_off.h"

#include "core/art/model_library.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"

namespace vx {
namespace {

// By then it is far above any camera.
constexpr float climb_time = 4.5f, thrust = 7;

// The step at time t moves at 1 + 7t, so the rocket leaves slowly and is fast when it is destroyed
// after 4.5 s.
routine climb(component& rocket) {
    for (float time = 0; time < climb_time; time += step_time) {
        co_await rocket.next_step();
        rocket.self().set_position(rocket.position() +
                                   rocket.self().forward() * (1 + thrust * time) * step_time);
    }
    rocket.self().destroy();
}

routine close_lids(model_view& site) {
    co_await site.wait(4s);
    site.play("open", -1);
}

} // namespace

void show_lift_off(strct_obj_base& site, const std::string& model, int pad) {
    if (!site.myplctrl.drawn || !site.myhide->visible() || !site.view)
        return;
    // The model must have a "launch" anchor, as the remainder is taken by their number. With three
    // anchors, pad 4 uses the second.
    const auto pads = site.view->model().anchor_series("launch");
    const pose from = site.view->anchor_pose(*pads[pad % pads.size()]);
    site.view->play("open", 4);
    site.view->run(close_lids(*site.view));

    world& in = site.world();
    auto& rocket = in.create("lift-off", from).add<model_view>(in.service<model_library>().get(model));
    rocket.trim = site.view->trim;
    const box& body = rocket.model().bounds;
    // The trail starts at the tail: the body's centre less half its length.
    rocket.self().add<effect_emitter>("missile_trail", body.center - axis::forward * body.half_size.z,
                                      body.half_size.z * 0.6f);
    rocket.run(climb(rocket));
    play_effect(in, "launch_smoke", from, body.half_size.z);
    play_sound(in, "missile_launch", from.position);
}

} // namespace vx
