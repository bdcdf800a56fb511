#include "core/objects/wreck.h"

#include <algorithm>
#include <cmath>

#include "core/art/model_library.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"

namespace vx {
namespace {

// A destroyed building's wreck: its shell, half darkened, goes down to 5 below the wreck in a straight line
// over 4 s of game time, a frame at a time, and then the wreck goes with all that it holds.
class takhrib final : public component {
public:
    explicit takhrib(object& model) : model(model) {}

private:
    void start() override { run(sink()); }

    routine sink() {
        if (!model)
            co_return;
        model->set_active(true);
        const vec3 from = model->local_pose().position, to{from.x, -5, from.z};
        for (double begun = game_time(), elapsed = 0; elapsed < time; elapsed = game_time() - begun) {
            model->set_local_position(from + (to - from) * std::clamp(float(elapsed / time), 0.f, 1.f));
            co_await next_frame();
        }
        if (model)
            model->set_local_position(to);
        self().destroy();
    }

    handle<object> model;
    static constexpr double time = 4;
};

// A sunk ship's hull: 5 down and 30 degrees bow up, evenly over 150 frames, each counted as a step of 0.02 s
// whatever its length.
class navy_destroyer final : public component {
    void start() override { run(sink()); }

    routine sink() {
        const pose from = self().world_pose();
        const pose to{from.position - axis::up * 5.f, from.rotation * euler(-30, 0, 0)};
        // Counted in whole frames: a sum of steps falls short of the time by its rounding, and would take one
        // frame more.
        const int frames = int(std::lround(time / step_time));
        for (int frame = 0; frame < frames; ++frame) {
            const float t = float(frame) / float(frames);
            self().set_pose({from.position + (to.position - from.position) * t,
                             normalized(from.rotation * (1 - t) + to.rotation * t)});
            co_await next_frame();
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

    object& wreck = in.create("takhrib", at);
    model_view& shell_view = *destroyed.view;
    object& shell = detach_model(destroyed);
    shell.set_parent(&wreck);
    shell_view.darkness = 0.5f;
    object& rubble = wreck.create_child("rubble");
    const auto& heap = rubble.add<model_view>(in.service<model_library>().get("rubble")).model();
    rubble.set_local_scale(vec3(size / heap.bounds.half_size.x * 0.8f));
    rubble.add<effect_emitter>("smoke", vec3(0), size / 4);
    wreck.add<takhrib>(shell);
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
