#include "core/objects/wreck.h"

#include <algorithm>

#include "core/art/model_library.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "engine/audio/sound.h"
#include "engine/easing.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"

namespace vx {
namespace {

// Lowers its object into the ground or the sea, then removes it.
class sinker final : public component {
public:
    sinker(seconds delay, seconds time, float depth, quat tilt)
        : delay(delay), time(time), depth(depth), tilt(tilt) {}

private:
    void start() override { run(sink()); }

    routine sink() {
        co_await wait(delay);
        const pose from = self().world_pose();
        for (float elapsed = step_time; elapsed < time.count(); elapsed += step_time) {
            const float share = ease::in_out(elapsed / time.count());
            self().set_pose({from.position - axis::up * depth * ease::in(elapsed / time.count()),
                             rotate_towards(from.rotation, from.rotation * tilt,
                                            angle_between(no_rotation, tilt) * share)});
            co_await next_step();
        }
        self().destroy();
    }

    seconds delay, time;
    float depth;
    quat tilt;
};

// A sunk ship's hull: 5 down and 30 degrees bow up, evenly over 150 steps of 0.02 s.
class navy_destroyer final : public component {
    void start() override { run(sink()); }

    routine sink() {
        const pose from = self().world_pose();
        const pose to{from.position - axis::up * 5.f, from.rotation * euler(-30, 0, 0)};
        for (float elapsed = 0; elapsed < time; elapsed += step_time) {
            const float t = std::clamp(elapsed / time, 0.f, 1.f);
            self().set_pose({from.position + (to.position - from.position) * t,
                             normalized(from.rotation * (1 - t) + to.rotation * t)});
            co_await next_step();
        }
        self().set_position(to.position);
        self().destroy();
    }

    static constexpr float time = 3;
};

// Takes the model, with its flames, out of the object that is about to go.
object& detach_model(strct_obj_base& from) {
    object& shell = from.view->self();
    shell.set_parent(nullptr);
    from.view->stop("idle");
    from.view = nullptr;
    return shell;
}

} // namespace

void takhrib_building(strct_obj_base& destroyed) {
    if (!destroyed.myplctrl.drawn)
        return;
    world& in = destroyed.world();
    const pose at = destroyed.self().world_pose();
    const float size = effect_size(destroyed), height = destroyed.mybox->world_box().half_size.y;
    play_effect(in, "explosion", {at.position + axis::up * height / 2.f}, size);
    play_effect(in, "dust_puff", at, size);
    play_sound(in, "big_explosion", at.position);

    const quat lean = euler(in.cosmetic.range(-9.f, 9.f), 0, in.cosmetic.range(-9.f, 9.f));
    detach_model(destroyed).add<sinker>(0s, 4s, std::max(5.f, height + 1), lean);

    object& rubble = in.create("rubble", at);
    const auto& heap = rubble.add<model_view>(in.service<model_library>().get("rubble")).model();
    rubble.set_local_scale(vec3(size / heap.bounds.half_size.x * 0.8f));
    rubble.add<effect_emitter>("smoke", vec3(0), size / 4);
    rubble.add<sinker>(10s, 4s, size / 2, no_rotation);
}

void takhrib_navy(strct_obj_base& destroyed) {
    if (!destroyed.myplctrl.drawn || !destroyed.myhide->visible())
        return;
    const float size = effect_size(destroyed);
    play_effect(destroyed.world(), "air_explosion", {destroyed.position() + axis::up}, size);
    play_sound(destroyed.world(), "big_explosion", destroyed.position());
    object& hull = detach_model(destroyed);
    hull.add<effect_emitter>("bubbles", vec3(0), size);
    hull.add<navy_destroyer>();
}

} // namespace vx
