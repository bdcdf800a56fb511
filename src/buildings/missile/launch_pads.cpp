/*
 * Shows rockets standing on a site and leaving it. `awake` collects the pads from the model, and
 * only where the match is drawn, so an empty `pads` makes both public methods do nothing visible.
 * `lift_off` either empties a stand and refills it 3 s later, or opens the lids of a silo, and
 * then sends a separate rocket object climbing. That object belongs to the world and removes
 * itself.
 */
#include "buildings/missile/launch_pads.h"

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
// The rocket has cleared the pad, and its smoke covers what happens there.
constexpr seconds clear_of_pad = 3s;

// Speed grows from 1 to about 32 units a second (1 + 7 × 4.5), which carries the rocket roughly 75
// units along its own forward axis before it is destroyed.
routine climb(component& rocket) {
    for (float time = 0; time < climb_time; time += step_time) {
        co_await rocket.next_step();
        rocket.self().set_position(rocket.position() +
                                   rocket.self().forward() * (1 + thrust * time) * step_time);
    }
    rocket.self().destroy();
}

routine open_lids(model_view& site) {
    site.play("open", 4);
    co_await site.wait(clear_of_pad);
    site.play("open", -1);
}

} // namespace

void launch_pads::awake() {
    if (!myplctrl().drawn)
        return;
    const model& site = entry().view->model();
    for (const auto* anchor : site.anchor_series("launch"))
        pads.push_back({anchor, site.parts[anchor->part].name.starts_with("rocket")});
}

void launch_pads::load(const std::string& model, int pad) {
    // The empty test must come first: `pad_at` takes a remainder by the number of pads, which
    // would divide by zero.
    if (pads.empty() || !pad_at(pad).is_stand)
        return;
    pad_state& stand = pad_at(pad);
    // The rocket that is part of the site's model is hidden for good, and a child object takes its
    // place, so that the kind can change.
    entry().view->show_part(stand.anchor->part, false);
    if (stand.rocket)
        stand.rocket->destroy();
    stand.reloading.stop();
    stand.rocket = entry().view->self().create_child("rocket");
    stand.rocket->set_pose(self().world_pose() * rest_of(stand, add_rocket(*stand.rocket, model)));
}

void launch_pads::lift_off(const std::string& model, int pad, bool heard) {
    // The launch is heard on every copy; only a site in sight is seen to fire.
    if (heard && myplctrl().drawn)
        play_sound(world(), "missile_launch", position());
    if (pads.empty() || !myhide().visible())
        return;
    pad_state& from = pad_at(pad);
    if (from.is_stand) {
        // Loading first hides the model's own rocket and clears an older one. The new one goes at
        // once, because the climbing rocket below starts from the same place.
        load(model, pad);
        from.rocket->destroy();
        from.reloading.restart(reload(model, pad));
    } else {
        // All silos share one slot, so each further launch of a salvo starts the 3 s wait again.
        lids.restart(open_lids(*entry().view));
    }

    model_view& rocket = add_rocket(world().create("lift-off"), model);
    rocket.self().set_pose(self().world_pose() * rest_of(from, rocket));
    const box& body = rocket.model().bounds;
    rocket.self().add<effect_emitter>("missile_trail", body.center - axis::forward * body.half_size.z,
                                      body.half_size.z * 0.6f);
    rocket.run(climb(rocket));
    play_effect(world(), "launch_smoke", self().world_pose() * from.anchor->rest, body.half_size.z);
}

model_view& launch_pads::add_rocket(object& to, const std::string& model) {
    auto& rocket = to.add<model_view>(world().service<model_library>().get(model));
    rocket.trim = entry().view->trim;
    return rocket;
}

// On a stand its tail is at the anchor; a silo holds half of it.
pose launch_pads::rest_of(const pad_state& pad, const model_view& rocket) {
    // With a body centred at z = 1 and 4 long each way, a stand shifts it by 4 - 1 = 3, which puts
    // the tail (1 - 4) at 0. A silo shifts it by -1, which puts the centre there.
    const box& body = rocket.model().bounds;
    return pad.anchor->rest * pose{axis::forward * ((pad.is_stand ? body.half_size.z : 0) - body.center.z)};
}

// The name is taken by value, since the caller's string may be gone when the wait ends.
routine launch_pads::reload(std::string model, int pad) {
    co_await wait(clear_of_pad);
    load(model, pad);
}

} // namespace vx
